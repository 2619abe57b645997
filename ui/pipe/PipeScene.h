#pragma once

#include <QImage>
#include <QString>

#include "PipeLines.h"
#include "PipeMesh.h"

class QWidget;

namespace ostivo {

// The 3D view of the pipe, drawn with Qt Quick 3D. It lives in a module of its own
// (libostivo-pipe-scene.so), loaded the first time the view is shown, so that the program starts
// without Qt Quick's libraries; this header is all the two share.
class PipeScene {
  public:
    enum class Viewpoint { Side, Above, Port };

    virtual ~PipeScene() = default;
    // The widget that shows the scene, owned by the parent it was made with.
    virtual QWidget* Widget() = 0;
    // Why the scene could not be made (a QML module missing, say), or empty.
    virtual QString Problem() const = 0;
    // The pipe to show: its shells shaded, its lines drawn over them. The camera keeps its
    // place unless `fit`, when it frames the pipe from where it looks.
    virtual void Show(const PipeMesh& mesh, const PipeLines& lines, bool fit) = 0;
    // Looks at the whole pipe from a side, from above or from the port.
    virtual void Look(Viewpoint viewpoint) = 0;
    // The view as last drawn, rendered anew.
    virtual QImage Grab() = 0;
};

// The module's one entry point, by this name: a new scene in `parent`.
using MakePipeScene = PipeScene* (*)(QWidget* parent);
inline constexpr char kMakePipeScene[] = "OstivoMakePipeScene";
inline constexpr char kPipeSceneModule[] = "ostivo-pipe-scene";

}  // namespace ostivo
