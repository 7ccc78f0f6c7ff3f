// The floor under the program's idle cost: a Qt application on the same
// platform plugin with a tray icon and a repeating timer four times a second
// that does nothing. measure-idle.sh runs it beside the program (it is built
// as `ostrel` so the script finds its tray icon), so the share of each tick
// that belongs to Qt's event loop and the system stands apart from ours.
#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QPixmap figure(22, 22);
    figure.fill(Qt::darkGray);
    QSystemTrayIcon tray{QIcon(figure)};
    tray.show();
    QTimer tick;
    tick.setInterval(250);
    QObject::connect(&tick, &QTimer::timeout, [] {});
    tick.start();
    return QApplication::exec();
}
