#include <QApplication>
#include <QMainWindow>

#include <clocale>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Number text always uses a decimal point, whatever the user's locale.
    std::setlocale(LC_NUMERIC, "C");

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("ZELK Marvolen"));
    window.resize(1024, 768);
    window.show();
    return app.exec();
}
