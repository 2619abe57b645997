// The module that draws the pipe with Qt Quick 3D in a QQuickWidget. Only the program's pipe
// window loads it, the first time its 3D view is shown.
#include <QtQml/qqml.h>
#include <QEventLoop>
#include <QKeyEvent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlError>
#include <QQuickItem>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QTimer>

#include "PipeGeometry.h"
#include "PipeScene.h"

namespace ostivo {

namespace {

class QuickPipeScene final : public QObject, public PipeScene {
  public:
    explicit QuickPipeScene(QWidget* parent) : widget_(new QQuickWidget(parent)) {
        widget_->installEventFilter(this);
        widget_->setObjectName(QStringLiteral("PipeScene"));
        widget_->setResizeMode(QQuickWidget::SizeRootObjectToView);
        widget_->setFocusPolicy(Qt::StrongFocus);
        widget_->setMinimumSize(200, 150);
        widget_->setSource(QUrl(QStringLiteral("qrc:/ostivo/scene/PipeScene.qml")));
        if (QQuickItem* root = widget_->rootObject()) {
            root_ = root;
            surface_ = qobject_cast<PipeGeometry*>(root->property("surface").value<QObject*>());
            lines_ = qobject_cast<PipeGeometry*>(root->property("lines").value<QObject*>());
        }
        for (const QQmlError& error : widget_->errors()) {
            problem_ +=
                (problem_.isEmpty() ? QString() : QStringLiteral("; ")) + error.description();
        }
        if (problem_.isEmpty() && (!surface_ || !lines_)) {
            problem_ = QStringLiteral("the scene has no pipe to draw");
        }
    }

    QString Problem() const override { return problem_; }

    QWidget* Widget() override { return widget_; }

    void Show(const PipeMesh& mesh, const PipeLines& lines, bool fit) override {
        if (!surface_ || !lines_) {
            return;
        }
        surface_->SetSurface(mesh);
        lines_->SetLines(lines);
        if (fit) {
            QMetaObject::invokeMethod(root_, "fit");
        }
    }

    void Look(Viewpoint viewpoint) override {
        if (!root_) {
            return;
        }
        double yaw = 0;
        double pitch = 0;
        switch (viewpoint) {
            case Viewpoint::Side:
                break;
            case Viewpoint::Above:
                pitch = 90;
                break;
            case Viewpoint::Port:
                yaw = -90;
                break;
        }
        QMetaObject::invokeMethod(root_, "look", Q_ARG(QVariant, yaw), Q_ARG(QVariant, pitch));
    }

    // The scene draws itself on the widget's next frame after a change; a grab waits for a
    // frame drawn from now (a second at most, as for a widget out of sight), so that it shows
    // every change made before it.
    QImage Grab() override {
        if (QQuickWindow* window = widget_->quickWindow(); window && widget_->isVisible()) {
            QEventLoop frame;
            QObject::connect(window, &QQuickWindow::afterFrameEnd, &frame, &QEventLoop::quit,
                             Qt::QueuedConnection);
            QTimer::singleShot(1000, &frame, &QEventLoop::quit);
            window->update();
            frame.exec();
        }
        return widget_->grabFramebuffer();
    }

    // The keys, whichever item of the scene has the focus: arrows orbit, with Shift they pan;
    // + and - (or Page Up and Page Down) zoom.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != widget_ || event->type() != QEvent::KeyPress || !root_) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool shift = key->modifiers() & Qt::ShiftModifier;
        const auto call = [this](const char* what, double a, double b) {
            QMetaObject::invokeMethod(root_, what, Q_ARG(QVariant, a), Q_ARG(QVariant, b));
        };
        switch (key->key()) {
            case Qt::Key_Left:
                shift ? call("pan", -20, 0) : call("orbit", 5, 0);
                return true;
            case Qt::Key_Right:
                shift ? call("pan", 20, 0) : call("orbit", -5, 0);
                return true;
            case Qt::Key_Up:
                shift ? call("pan", 0, -20) : call("orbit", 0, 5);
                return true;
            case Qt::Key_Down:
                shift ? call("pan", 0, 20) : call("orbit", 0, -5);
                return true;
            case Qt::Key_Plus:
            case Qt::Key_Equal:
            case Qt::Key_PageUp:
                QMetaObject::invokeMethod(root_, "zoom", Q_ARG(QVariant, 0.8));
                return true;
            case Qt::Key_Minus:
            case Qt::Key_PageDown:
                QMetaObject::invokeMethod(root_, "zoom", Q_ARG(QVariant, 1.25));
                return true;
            default:
                return false;
        }
    }

  private:
    QQuickWidget* widget_;
    QQuickItem* root_ = nullptr;
    PipeGeometry* surface_ = nullptr;
    PipeGeometry* lines_ = nullptr;
    QString problem_;
};

}  // namespace

}  // namespace ostivo

extern "C" Q_DECL_EXPORT ostivo::PipeScene* OstivoMakePipeScene(QWidget* parent) {
    static const int registered =
        qmlRegisterType<ostivo::PipeGeometry>("Ostivo.Scene", 1, 0, "PipeGeometry");
    (void)registered;
    return new ostivo::QuickPipeScene(parent);
}
