#include "gui/shell/PlaceholderWindow.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillbrook"));
    QApplication::setOrganizationDomain(QStringLiteral("quillbrook.dev"));
    quillbrook::PlaceholderWindow window;
    window.show();
    return QApplication::exec();
}
