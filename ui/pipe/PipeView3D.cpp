/*
 * Shows the pipe in 3D through a scene that a separately loaded library makes on the first show.
 * Until then Follow only stores the model and wall; once the scene exists, Push turns them into a
 * mesh and lines and hands both over. Whatever goes wrong, in loading or in the geometry, is told
 * in one label above the view. The scene pointer doubles as the sign that the view works: the
 * buttons do nothing while it is null.
 */
#include "PipeView3D.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "PipeLines.h"
#include "SaveFlow.h"

namespace ostivo {

namespace {

// How far the facets may stray from the sheet, mm: finer than a pixel on any window.
constexpr double kTolerance = 0.1;
// The lines stand this far off the outside surface, mm, so that the shading does not hide them.
constexpr double kLift = 0.4;

}  // namespace

PipeView3D::PipeView3D(Desktop& desktop, QWidget* parent) : QWidget(parent), desktop_(desktop) {
    setObjectName(QStringLiteral("View3D"));
    layout_ = new QVBoxLayout(this);
    // Orbit with the left button or the arrows, pan with the right button or Shift and the
    // arrows, zoom with the wheel or + and -.
    auto* buttons = new QHBoxLayout;
    // Each call appends to the row, so the order of the calls is the order on screen; the stretch
    // added before the export button pushes that one to the right end.
    const auto button = [&](const QString& caption, const QString& name, const QString& tip) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setToolTip(tip);
        buttons->addWidget(b);
        return b;
    };
    connect(button(QStringLiteral("Side"), QStringLiteral("Side"),
                   QStringLiteral("The whole pipe from its right side, the port on the left.")),
            &QPushButton::clicked, this, [this] { Look(PipeScene::Viewpoint::Side); });
    connect(button(QStringLiteral("Above"), QStringLiteral("Above"),
                   QStringLiteral("The whole pipe from above.")),
            &QPushButton::clicked, this, [this] { Look(PipeScene::Viewpoint::Above); });
    connect(button(QStringLiteral("From the port"), QStringLiteral("FromThePort"),
                   QStringLiteral("The whole pipe seen from the port along its start.")),
            &QPushButton::clicked, this, [this] { Look(PipeScene::Viewpoint::Port); });
    buttons->addStretch(1);
    exportPng_ = button(QStringLiteral("Export PNG..."), QStringLiteral("ExportPng"),
                        QStringLiteral("The view as a PNG image."));
    connect(exportPng_, &QPushButton::clicked, this, &PipeView3D::ExportPng);
    layout_->addLayout(buttons);
    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("Problem"));
    problem_->setWordWrap(true);
    problem_->hide();
    layout_->addWidget(problem_);
}

PipeView3D::~PipeView3D() = default;

// Found relative to the program's own directory, not the working directory. The name has no prefix
// or suffix, as QLibrary tries the platform's own, such as lib and .so.
QString PipeView3D::ModulePath() {
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral("../" OSTIVO_MODULE_DIR "/") + QLatin1String(kPipeSceneModule));
}

// The label's text is the only record of the problem; Push empties it when there is none.
QString PipeView3D::Problem() const {
    return problem_->text();
}

// The camera is framed here only if no pipe has been framed yet, so later changes to the design
// leave the view where the user turned it.
void PipeView3D::Follow(const PipeModel& model, Wall wall) {
    model_ = model;
    wall_ = wall;
    if (scene_) {
        Push(!fitted_);
    }
}

void PipeView3D::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A library that could not be loaded is tried again at the next show. One that loaded but gave
    // no working scene is not, since it stays loaded.
    if (!scene_ && !library_.isLoaded()) {
        Load();
    }
}

void PipeView3D::Load() {
    library_.setFileName(ModulePath());
    // Resolving the symbol loads the library first, so a null result covers both a library that
    // will not load and one without the entry point.
    const auto make = reinterpret_cast<MakePipeScene>(library_.resolve(kMakePipeScene));
    if (!make) {
        problem_->setText(QStringLiteral("The 3D view cannot be shown: ") + library_.errorString());
        problem_->show();
        return;
    }
    // The scene object is owned here but its widget belongs to this view as parent. On failure the
    // widget must therefore be hidden and deleted separately, or it would stay as a dead child.
    std::unique_ptr<PipeScene> scene(make(this));
    if (const QString problem = scene->Problem(); !problem.isEmpty()) {
        problem_->setText(QStringLiteral("The 3D view cannot be shown: ") + problem);
        problem_->show();
        scene->Widget()->hide();
        scene->Widget()->deleteLater();
        return;
    }
    scene_ = std::move(scene);
    layout_->addWidget(scene_->Widget(), 1);
    // Made while the page is on screen: a new child shows only when told.
    scene_->Widget()->show();
    // Brings in whatever Follow stored before the scene existed.
    Push(true);
}

void PipeView3D::Push(bool fit) {
    const PipeMesh mesh = MeshOf(model_, {wall_, kTolerance});
    // An unusable model is named before any trouble with the mesh, being the earlier cause.
    const std::string& why = !model_.Usable() ? model_.problem : mesh.problem;
    problem_->setText(QString::fromStdString(why));
    problem_->setVisible(!why.empty());
    const PipeLines lines =
        mesh.problem.empty() ? LinesOf(model_, wall_.outside + kLift, mesh.round) : PipeLines{};
    // Framed once there is a pipe to frame; after that the camera stays where the builder put it.
    const bool framing = fit && !mesh.segments.empty();
    // Called even when there is a problem, so the scene gets the present mesh and an empty set of
    // lines instead of keeping the former pipe.
    scene_->Show(mesh, lines, framing);
    // Stays true once set. If the first push has no segments it remains false, Follow then passes
    // true again, and the first mesh with segments is framed.
    fitted_ = fitted_ || framing;
}

void PipeView3D::Look(PipeScene::Viewpoint viewpoint) {
    if (scene_) {
        scene_->Look(viewpoint);
    }
}

void PipeView3D::ExportPng() {
    if (!scene_) {
        return;
    }
    // Taken before the dialog opens, so the file shows the view as it was when the button was
    // pressed.
    const QImage image = scene_->Grab();
    pngDialog_.filters = {QStringLiteral("PNG image (*.png)")};
    pngDialog_.selectedFilter = 0;
    pngDialog_.confirmOverwrite = true;
    pngDialog_.fileName = ProposedName(pngDialog_, designFile_, QStringLiteral(".png"));
    if (const auto choice = AskSavePath(desktop_, this, pngDialog_, QStringLiteral(".png"))) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // The PNG is encoded in memory first, so a failure here leaves a file already at that path
        // untouched. The check waits until a path is chosen because the message names it.
        if (image.isNull() || !image.save(&buffer, "PNG")) {
            TellSaveFailure(desktop_, this, choice->path,
                            QStringLiteral("The 3D view gave no image to save."));
            return;
        }
        WriteAndTell(desktop_, this, choice->path, bytes);
    }
}

}  // namespace ostivo
