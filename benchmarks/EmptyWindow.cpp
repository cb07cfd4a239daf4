#include "DB/Database.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

/// The floor of the start: the least that a start must do. It opens the administration database (the first argument),
/// reads what tells whether its definitions are up to date and the user who logs in, opens the data database (the
/// second) and reads what tells whether its definitions are up to date, and shows a window with a line of text. A start
/// cannot do less: neither database may be read before its definitions are known to be the program's, the engine's
/// first statement on a database reads that database's metadata, and the first text drawn loads the fonts.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList files = QApplication::arguments().mid(1);
    if (files.size() != 2)
        return 2;
    TUDAC_Database admin, data;
    admin.Login.Database = files[0];
    admin.Connect();
    admin.SelectValue("select RDB$DESCRIPTION from RDB$DATABASE");
    admin.SelectValue("select F_DEF_NO from TU_DB_INFO");
    admin.SelectValue("select F_USER_NAME from TU_USER where K_ID = ?", -1);
    data.Login.Database = files[1];
    data.Connect();
    data.SelectValue("select RDB$DESCRIPTION from RDB$DATABASE");
    data.SelectValue("select F_DEF_NO from T_DB_INFO");
    QMainWindow window;
    window.setCentralWidget(new QLabel("PRAXIMO"));
    window.show();
    QApplication::processEvents();
}
