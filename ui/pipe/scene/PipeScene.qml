// The pipe in 3D: the shells shaded, the cut curves and seams drawn over them, and a camera that
// orbits about a target, pans across the view and zooms towards it. The light rides with the
// camera, so the side looked at is always lit.
import QtQuick
import QtQuick3D
import Ostivo.Scene

Item {
    id: root
    property alias surface: surfaceGeometry
    property alias lines: lineGeometry
    // Degrees round the vertical and up from the side; mm from the target.
    property real yaw: 0
    property real pitch: 0
    property real distance: 1000
    property vector3d target: Qt.vector3d(0, 0, 0)
    property real reach: 500
    readonly property real fieldOfView: 30
    focus: true

    // Frames the pipe, seen from `yaw` and `pitch`.
    function look(toYaw, toPitch) {
        yaw = toYaw
        pitch = toPitch
        fit()
    }
    function fit() {
        target = surfaceGeometry.centre
        reach = Math.max(1, surfaceGeometry.reach)
        const aspect = width > 0 && height > 0 ? width / height : 1
        const half = fieldOfView / 2 * Math.PI / 180
        const narrow = Math.min(half, Math.atan(Math.tan(half) * aspect))
        distance = reach / Math.sin(narrow) * 1.05
    }
    function orbit(dYaw, dPitch) {
        yaw = yaw + dYaw
        pitch = Math.max(-90, Math.min(90, pitch + dPitch))
    }
    // Moves the target by pixels across the view: the pipe follows the pointer.
    function pan(dx, dy) {
        const mmPerPixel = 2 * distance * Math.tan(fieldOfView / 2 * Math.PI / 180) / Math.max(1, height)
        target = target.minus(camera.right.times(dx * mmPerPixel)).plus(camera.up.times(dy * mmPerPixel))
    }
    function zoom(factor) {
        distance = Math.max(reach * 0.05, Math.min(reach * 50, distance * factor))
    }

    View3D {
        id: view
        anchors.fill: parent
        environment: SceneEnvironment {
            backgroundMode: SceneEnvironment.Color
            clearColor: "#eef0f2"
        }
        Node {
            position: root.target
            eulerRotation.y: root.yaw
            Node {
                eulerRotation.x: -root.pitch
                PerspectiveCamera {
                    id: camera
                    z: root.distance
                    fieldOfView: root.fieldOfView
                    clipNear: Math.max(0.1, root.distance - 2 * root.reach) / 2
                    clipFar: root.distance + 2 * root.reach
                    DirectionalLight {
                        eulerRotation.x: -25
                        eulerRotation.y: -20
                        brightness: 1.0
                        ambientColor: Qt.rgba(0.35, 0.35, 0.35, 1)
                    }
                }
            }
        }
        Model {
            geometry: PipeGeometry { id: surfaceGeometry }
            materials: DefaultMaterial {
                diffuseColor: "#6f93b8"
                cullMode: Material.NoCulling
            }
        }
        Model {
            geometry: PipeGeometry { id: lineGeometry }
            materials: DefaultMaterial {
                diffuseColor: "#202020"
                lighting: DefaultMaterial.NoLighting
            }
        }
    }

    // Left button: orbit; right or middle button, or Shift with the left: pan; wheel: zoom.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton | Qt.MiddleButton
        property point last
        onPressed: (mouse) => { last = Qt.point(mouse.x, mouse.y); root.forceActiveFocus() }
        onPositionChanged: (mouse) => {
            const dx = mouse.x - last.x
            const dy = mouse.y - last.y
            last = Qt.point(mouse.x, mouse.y)
            if ((mouse.buttons & Qt.LeftButton) && !(mouse.modifiers & Qt.ShiftModifier))
                root.orbit(-dx * 0.4, dy * 0.4)
            else
                root.pan(dx, dy)
        }
        onWheel: (wheel) => root.zoom(Math.pow(0.999, wheel.angleDelta.y))
    }
}
