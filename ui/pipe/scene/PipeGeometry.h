#pragma once

#include <QVector3D>
#include <QtQuick3D/QQuick3DGeometry>

#include "PipeLines.h"
#include "PipeMesh.h"

namespace ostivo {

// The pipe handed to Qt Quick 3D as it is in the core: the shells' triangles, each with the
// normal of its own face (the facets are thin strips along the pipe, so shading them one by one
// still reads as round), or the cut curves and seams as line segments.
class PipeGeometry : public QQuick3DGeometry {
    Q_OBJECT
    Q_PROPERTY(QVector3D centre READ Centre NOTIFY boundsChanged)
    Q_PROPERTY(float reach READ Reach NOTIFY boundsChanged)

  public:
    PipeGeometry();

    void SetSurface(const PipeMesh& mesh);
    void SetLines(const PipeLines& lines);
    // The middle of the box round what it holds, and half its diagonal.
    QVector3D Centre() const { return centre_; }
    float Reach() const { return reach_; }

  signals:
    void boundsChanged();

  private:
    void Bound(QVector3D low, QVector3D high);
    QVector3D centre_;
    float reach_ = 0;
};

}  // namespace ostivo
