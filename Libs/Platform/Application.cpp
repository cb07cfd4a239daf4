#include "Platform/Application.h"

#include "Platform/CommandLine.h"
#include "Platform/Exception.h"
#include "Platform/Form.h"
#include "Platform/Process.h"

#include <QAbstractEventDispatcher>
#include <QDialog>
#include <QEventLoop>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QScopedValueRollback>
#include <QSocketNotifier>
#include <QThread>
#include <QTranslator>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <string_view>

#include <fcntl.h>
#include <langinfo.h>
#include <unistd.h>

namespace {

bool gInteractive = false;
QString gExeName;

/// The arguments that Qt gets: only the platforms to try, of which the last needs no display.
struct CQtArguments {
    CQtArguments() {
        QByteArray platforms = qgetenv("QT_QPA_PLATFORM");
        if (platforms.isEmpty()) {
            if (!qEnvironmentVariableIsEmpty("DISPLAY"))
                platforms += "xcb;";
            if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
                platforms += "wayland;";
            platforms += "offscreen";
        }
        Texts = {QFile::encodeName(Platform::ExeName()), "-platform", platforms};
        for (QByteArray& text : Texts)
            Pointers.push_back(text.data());
        Pointers.push_back(nullptr);
        Count = Texts.size();
    }

    QByteArrayList Texts;
    std::vector<char*> Pointers;
    int Count;
};

CQtArguments& QtArguments() {
    static CQtArguments arguments;
    return arguments;
}

void PrintQtMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
    // The offscreen platform says this of every window that is raised or sized.
    if (!message.startsWith("This plugin does not support"))
        std::fprintf(stderr, "%s\n", qUtf8Printable(message));
}

void SpeakGerman(QApplication& application) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Qt has taken the environment's C locale, whose decimal separator would reach the C libraries.
    std::setlocale(LC_NUMERIC, "C");
    // Qt names files in UTF-8 whatever the locale says. The database engine converts a file's name into the
    // locale's character set, which under the plain C locale of cron or a bare system holds no umlaut.
    if (std::string_view(nl_langinfo(CODESET)) != "UTF-8")
        std::setlocale(LC_CTYPE, "C.UTF-8");
    auto* translator = new QTranslator(&application);
    if (translator->load("qtbase_de", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

void SetLook() {
    QApplication::setStyle("Fusion");
    QApplication::setFont(QFont("Noto Sans", 9));
    // Without a desktop Qt searches no folder for icons.
    QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() << "/usr/share/icons");
    QIcon::setThemeName("breeze");
}

/// Keeps what the user does from a form that waits for a modal one; true when the event is used up.
bool HoldBack(QObject* receiver, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::Drop:
        break;
    default:
        return false;
    }
    const auto* form =
        receiver->isWidgetType() ? qobject_cast<TForm*>(static_cast<QWidget*>(receiver)->window()) : nullptr;
    if (!form || !form->IsBlocked())
        return false;
    event->accept(); // An accepted ShortcutOverride also keeps the form's shortcuts from firing.
    return true;
}

/// Written by the signal handler, read by the message loop.
int gSignalPipe[2] = {-1, -1};

void OnEndSignal(int) {
    const char byte = 0;
    [[maybe_unused]] const auto written = ::write(gSignalPipe[1], &byte, 1);
}

} // namespace

/// The database engine has handlers of its own, which would close every connection and leave the program running
/// without them, so these are set again whenever a loop starts, the message loop or a modal one, and replace them.
void TApplication::EndOnSignals() {
    TApplication& application = *this;
    if (gSignalPipe[0] < 0) {
        if (::pipe2(gSignalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        auto* notifier = new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, &application);
        QObject::connect(notifier, &QSocketNotifier::activated, &application, [&application] {
            char bytes[16];
            while (::read(gSignalPipe[0], bytes, sizeof bytes) > 0) {
            }
            application.Terminate();
        });
    }
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction action = {};
        ::sigaction(signal, nullptr, &action);
        if (action.sa_handler == SIG_IGN)
            continue;
        action = {};
        action.sa_handler = OnEndSignal;
        ::sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(signal, &action, nullptr);
    }
}

TApplication::TApplication(int argc, char** argv) : QApplication(QtArguments().Count, QtArguments().Pointers.data()) {
    Platform::InitCommandLine(argc, argv);
    qInstallMessageHandler(PrintQtMessage);
    gInteractive = !platformName().startsWith("offscreen") && platformName() != "minimal";
    Title = QFileInfo(Platform::ExeName()).completeBaseName();
    setQuitOnLastWindowClosed(false);
    SpeakGerman(*this);
    SetLook();
}

TApplication::~TApplication() {
    while (!fOwned.isEmpty())
        Platform::CDestroy()(fOwned.takeLast());

    // What only names the application as its owner must also go while there still is one.
    QList<QPointer<QObject>> rest;
    for (TForm* form : Platform::Forms())
        if (form->Owner() == this)
            rest << form;
    for (TDataModule* module : findChildren<TDataModule*>(Qt::FindDirectChildrenOnly))
        rest << module;
    for (const auto& component : rest)
        Platform::CDestroy()(component);
    gInteractive = false;
}

TApplication* TApplication::Get() {
    return qobject_cast<TApplication*>(instance());
}

void TApplication::Own(QObject* component) {
    fOwned.removeAll(nullptr);
    fOwned << component;
    if (!fMainForm && qobject_cast<TForm*>(component))
        fMainForm = component;
}

TForm* TApplication::MainForm() const {
    return qobject_cast<TForm*>(fMainForm);
}

void TApplication::Run() {
    if (!fTerminated && ShowMainForm && MainForm())
        MainForm()->Show();
    if (fTerminated)
        return;
    EndOnSignals();
    QEventLoop loop;
    const QScopedValueRollback running(fLoop, &loop);
    loop.exec();
}

void TApplication::Terminate() {
    fTerminated = true;
    for (QWidget* window : topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible())
            dialog->reject();
    for (TForm* form : Platform::Forms())
        form->AbortModal();
    if (fLoop)
        fLoop->quit();
}

bool TApplication::IsTerminated() const {
    return fTerminated;
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    bool handled = true;
    Platform::Guard([&] { handled = HoldBack(receiver, event) || QApplication::notify(receiver, event); });
    return handled;
}

namespace Platform {

bool IsInteractive() {
    return gInteractive;
}

void SetInteractive(bool interactive) {
    gInteractive = interactive;
}

QString ExeName() {
    static const QString running = QFile::symLinkTarget("/proc/self/exe");
    return gExeName.isEmpty() ? running : gExeName;
}

void SetExeName(const QString& path) {
    gExeName = path;
}

bool IsMainThread() {
    return !qApp || QThread::currentThread() == qApp->thread();
}

void ProcessMessages() {
    if (!qApp)
        return;
    QCoreApplication::processEvents();
    // A loop further out that a handler has told to end must still see it. Qt's own dispatcher, which stands in for
    // GLib's under QT_NO_GLIB, forgets that here and would wait for the next event.
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->interrupt();
}

void ShowException(const std::exception& error) {
    if (dynamic_cast<const EAbort*>(&error))
        return;
    const TApplication* application = TApplication::Get();
    if (application && application->OnException && IsMainThread()) {
        try {
            return application->OnException(error);
        } catch (const std::exception&) {
            // The first error is the one that matters, and the standard box still shows it.
        }
    }
    ShowError(MessageOf(error));
}

void ShowHelp(int /*context*/) {
    const TApplication* application = TApplication::Get();
    if (application && QFileInfo(application->HelpFile).isFile())
        OpenDocument(application->HelpFile);
    else
        ShowInformation("Es ist keine Hilfedatei installiert.");
}

QIcon Icon(const QString& name) {
    return QIcon::fromTheme(name);
}

} // namespace Platform
