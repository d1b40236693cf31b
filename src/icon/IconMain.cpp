#include "gui/shell/AppIcon.h"

#include <QGuiApplication>
#include <QImage>
#include <QSvgGenerator>
#include <QTemporaryDir>

#include <cstdio>

// Writes the application's icon, drawn by the same code as the tray icon: a scalable SVG and a
// 256-pixel PNG. Run by the build: quillbrook-icon OUT.svg OUT.png
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUT.svg OUT.png\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Build machines often have no session: a private runtime folder keeps Qt from warning.
    QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid())
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    QGuiApplication app(argc, argv);
    constexpr int kSize = 256;
    QSvgGenerator svg;
    svg.setFileName(QString::fromLocal8Bit(argv[1]));
    svg.setSize(QSize(kSize, kSize));
    svg.setViewBox(QRect(0, 0, kSize, kSize));
    svg.setTitle(QStringLiteral("Quillbrook"));
    quillbrook::AppIcon::paint(svg, kSize);
    const QImage png = quillbrook::AppIcon::image(kSize);
    if (png.isNull() || !png.save(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "could not write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
