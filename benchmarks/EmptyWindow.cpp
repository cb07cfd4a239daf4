#include "DB/Database.h"

#include <QApplication>
#include <QMainWindow>
#include <list>

/// The floor of the start: an empty window, and a connection to each database that the arguments name.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    std::list<TUDAC_Database> connections;
    for (const auto& file : QApplication::arguments().mid(1)) {
        connections.emplace_back().Login.Database = file;
        connections.back().Connect();
    }
    QMainWindow window;
    window.show();
    QApplication::processEvents();
}
