#pragma once

#include <QLibrary>
#include <QWidget>
#include <memory>

#include "Desktop.h"
#include "PipeMesh.h"
#include "PipeModel.h"
#include "PipeScene.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace ostivo {

// The page of the pipe window that shows the pipe as built in 3D, with buttons to look at it
// from a side, from above and from the port, and to save the view as a PNG image. The scene
// comes from its module, loaded the first time the page is shown; until then the page only
// keeps the pipe it is to show.
class PipeView3D final : public QWidget {
    Q_OBJECT

  public:
    PipeView3D(Desktop& desktop, QWidget* parent);
    ~PipeView3D() override;

    // The pipe to show, with its sheet's surfaces; shown at once once the scene is there.
    void Follow(const PipeModel& model, Wall wall);
    // The design's file, whose name Export PNG... proposes.
    void SetDesignFile(const QString& path) { designFile_ = path; }
    // The scene, once loaded; nothing before, or when it could not be.
    PipeScene* Scene() const { return scene_.get(); }
    // Why there is no scene or no pipe to see, or empty.
    QString Problem() const;
    void Look(PipeScene::Viewpoint viewpoint);
    // Export PNG...: the view as a PNG image.
    void ExportPng();
    // Where the module is looked for: lib/<architecture>/ostivo beside the program's folder.
    static QString ModulePath();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void Load();
    void Push(bool fit);

    Desktop& desktop_;
    PipeModel model_;
    Wall wall_;
    bool fitted_ = false;
    QLibrary library_;
    std::unique_ptr<PipeScene> scene_;
    QVBoxLayout* layout_ = nullptr;
    QLabel* problem_ = nullptr;
    QPushButton* exportPng_ = nullptr;
    SaveDialogRequest pngDialog_;
    QString designFile_;
};

}  // namespace ostivo
