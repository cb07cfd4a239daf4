#pragma once

#include <QApplication>
#include <QIcon>
#include <QPointer>

#include <exception>
#include <functional>

class QEventLoop;
class TForm;

/// The application object of every program: German Qt texts, style and icons, the main form and the message loop.
/// Without a display it runs on the offscreen platform and is not interactive.
class TApplication : public QApplication {
    Q_OBJECT
public:
    /// Qt sees none of the arguments: they are the program's own (Platform/CommandLine.h).
    TApplication(int argc, char** argv);
    /// Frees the forms and data modules that it owns, the youngest first.
    ~TApplication() override;

    /// The application object, or null when there is none.
    static TApplication* Get();

    /// Makes the application the owner of a form or data module. The first form becomes the main form.
    void Own(QObject* component);
    TForm* MainForm() const;

    /// Shows the main form (unless `ShowMainForm` is off) and runs until that closes or `Terminate` is called, which
    /// SIGTERM, SIGINT and SIGHUP do too.
    void Run();
    /// Ends all modal loops with `kMR_Cancel`, and then `Run`; also when called before `Run`.
    void Terminate();
    bool IsTerminated() const;
    /// From now on the system's and the terminal's requests to end (SIGTERM, SIGINT, SIGHUP) call `Terminate`, also
    /// inside a modal loop. A request that is ignored stays so. Every loop calls this as it starts.
    void EndOnSignals();

    bool ShowMainForm = true;
    QString Title;
    QString HelpFile;
    /// When set, shows exceptions in place of the standard error box.
    std::function<void(const std::exception& error)> OnException;

    /// The last line of defence: shows an exception that has left an event handler.
    bool notify(QObject* receiver, QEvent* event) override;

private:
    QList<QPointer<QObject>> fOwned;
    QPointer<QObject> fMainForm;
    QEventLoop* fLoop = nullptr;
    bool fTerminated = false;
};

namespace Platform {

/// False when nobody is there to answer; nothing may then wait for a user.
bool IsInteractive();
/// Lets a test play the user on the offscreen platform.
void SetInteractive(bool interactive);

/// The full path of the running program, from which the installation's folders follow.
QString ExeName();
void SetExeName(const QString& path);

bool IsMainThread();
/// Handles pending events, so that windows repaint and a cancel button works during a long operation.
void ProcessMessages();

/// Shows an exception in an error box; `EAbort` is silent.
void ShowException(const std::exception& error);

/// Opens the application's help file, or says that there is none.
void ShowHelp(int context = 0);

/// An icon of the Breeze theme by its name, such as "document-new".
QIcon Icon(const QString& name);

} // namespace Platform
