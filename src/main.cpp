#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillbrook"));
    QApplication::setOrganizationDomain(QStringLiteral("quillbrook.dev"));
    QLabel label(QStringLiteral("Quillbrook is starting up: the panel is not built yet."));
    label.setTextFormat(Qt::PlainText);
    label.show();
    return QApplication::exec();
}
