#include "vx/Shell/Automation/VX_Main.h"

#include "BTL/Switches.h"
#include "Platform/CommandLine.h"
#include "Platform/Events.h"
#include "Platform/Files.h"
#include "Platform/Form.h"
#include "Platform/MessageBox.h"
#include "Platform/Variant.h"
#include "vx/Shell/AddInService.h"
#include "vx/Shell/Automation/Registration.h"
#include "vx/Startup/Program.h"
#include "vx/Startup/VX_ADB.h"
#include "vx/Startup/VX_DB.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QScopedValueRollback>
#include <QTimer>

#include <cmath>
#include <optional>

namespace {

namespace Automation = VX::Automation;

TVX_MainImpl* gServer = nullptr;
/// A program that the bus has started takes the first login's wish for the main window also after its start.
bool gShowMainFormApplied = false;

/// How long a program that has lost its last caller waits for the calls that the bus had already sent it.
constexpr int kPatienceMs = 500;

constexpr char kError_NotReady[] = "org.praximo.VX.Error.NotReady";
constexpr char kError_Failed[] = "org.praximo.VX.Error.Failed";
constexpr char kError_Ending[] = "org.praximo.VX.Error.Ending";

/// The methods with the signatures of their arguments.
const QHash<QString, QString>& Methods() {
    static const QHash<QString, QString> methods{
        {"StartVX", "ssi"},    {"IsVXReady", ""},      {"DoCommandLine", "s"}, {"DoCommandLineEx", "s"},
        {"DoXMLCommand", "s"}, {"DoXMLCommand2", "s"}, {"StartVX2", "s"},      {"DoCommandLine64", "s"},
    };
    return methods;
}

constexpr char kIntrospection[] = R"xml(  <interface name="org.praximo.IVX_Main">
    <method name="StartVX">
      <arg name="iUsername" type="s" direction="in"/>
      <arg name="iPassword" type="s" direction="in"/>
      <arg name="iShowMainForm" type="i" direction="in"/>
      <arg name="Result" type="i" direction="out"/>
    </method>
    <method name="IsVXReady">
      <arg name="Result" type="i" direction="out"/>
    </method>
    <method name="DoCommandLine">
      <arg name="iCommandLine" type="s" direction="in"/>
      <arg name="Result" type="i" direction="out"/>
    </method>
    <method name="DoCommandLineEx">
      <arg name="iCommandLine" type="s" direction="in"/>
      <arg name="Result" type="i" direction="out"/>
      <arg name="oResult" type="(qv)" direction="out"/>
    </method>
    <method name="DoXMLCommand">
      <arg name="iXML_Command" type="s" direction="in"/>
      <arg name="Result" type="i" direction="out"/>
      <arg name="oXML_Result" type="s" direction="out"/>
    </method>
    <method name="DoXMLCommand2">
      <arg name="iXML_Command" type="s" direction="in"/>
      <arg name="Result" type="i" direction="out"/>
      <arg name="oXML_Result" type="(qv)" direction="out"/>
    </method>
    <method name="StartVX2">
      <arg name="iCommandLine" type="s" direction="in"/>
      <arg name="Result" type="i" direction="out"/>
    </method>
    <method name="DoCommandLine64">
      <arg name="iCommandLine" type="s" direction="in"/>
      <arg name="Result" type="i" direction="out"/>
      <arg name="oResult" type="x" direction="out"/>
    </method>
  </interface>
)xml";

QDBusArgument ToBus(const Variant& value);

/// The value as the bus carries it for its type code: numbers in their own width, a currency as 10000ths, a date as
/// its days, an array of variants as variants that each hold a pair of type code and value.
QVariant BusValue(const Variant& value) {
    switch (value.Type()) {
    case kVar_Empty:
    case kVar_Null:
        return QString();
    case kVar_Boolean:
        return value.ToBool();
    case kVar_Byte:
        return QVariant::fromValue(quint8(value.ToInt()));
    case kVar_SmallInt:
        return QVariant::fromValue(qint16(value.ToInt()));
    case kVar_Integer:
        return QVariant::fromValue(qint32(value.ToInt()));
    case kVar_UInt32:
        return QVariant::fromValue(quint32(value.ToInt64()));
    case kVar_Int64:
        return QVariant::fromValue(qlonglong(value.ToInt64()));
    case kVar_UInt64:
        return QVariant::fromValue(qulonglong(value.ToInt64()));
    case kVar_Currency:
        return QVariant::fromValue(qlonglong(std::llround(value.ToDouble() * 10000)));
    case kVar_Date:
        return value.ToDateTime().Days();
    case kVar_Bytes:
        return value.ToBytes();
    case kVar_Variants: {
        QVariantList items;
        for (const Variant& item : value.Items())
            items << QVariant::fromValue(ToBus(item));
        return items;
    }
    default:
        return value.ToDouble();
    }
}

/// The pair of type code and value: "(qv)". Every text is type 8.
QDBusArgument ToBus(const Variant& value) {
    const bool isText = value.IsText() && !value.IsArray();
    QDBusArgument pair;
    pair.beginStructure();
    pair << quint16(isText ? kVar_OleString : value.Type())
         << QDBusVariant(isText ? QVariant(value.ToString()) : BusValue(value));
    pair.endStructure();
    return pair;
}

/// Whether a call may run before the user has logged in.
bool IsServedBeforeLogin(const QString& method, const QString& line) {
    if (method == "DoCommandLine")
        return Platform::FindSwitch(line, "-IsReady").has_value();
    if (method == "DoCommandLine64")
        return line == "-IsReady";
    return method == "StartVX" || method == "StartVX2" || method == "IsVXReady";
}

void ShowMainForm(bool show) {
    TApplication::Get()->ShowMainForm = show;
    if (TForm* mainForm = TApplication::Get()->MainForm(); mainForm && IsStartupComplete())
        show ? mainForm->Show() : mainForm->Hide();
}

/// Runs the start that waits for a login; true when it has succeeded.
bool LogIn(bool interactive) {
    if (!VX::StartApplication(interactive))
        return false;
    // The message loop runs already, and shows no window by itself any more.
    if (TApplication::Get()->ShowMainForm && TApplication::Get()->MainForm())
        TApplication::Get()->MainForm()->Show();
    return true;
}

int StartVX(const QString& userName, const QString& password, int showMainForm) {
    const bool wasReady = IsStartupComplete();
    const bool applies =
        (showMainForm == 0 || showMainForm == 1) && (!wasReady || (IsStartedByCOM() && !gShowMainFormApplied));
    // Elsewhere the program logs its user in by itself, and the login answers at once.
    if (IsStartedByCOM() && !wasReady) {
        TVX_ADB::Init(userName, password);
        bool& show = TApplication::Get()->ShowMainForm;
        const bool shown = show;
        if (applies)
            show = showMainForm == 1;
        if (!LogIn(false)) {
            show = shown;
            return -1;
        }
    }
    if (applies) {
        ShowMainForm(showMainForm == 1);
        gShowMainFormApplied = IsStartedByCOM();
    }
    return IsStartupComplete();
}

int StartVX2(const QString& line) {
    if (IsStartupComplete() || !IsStartedByCOM())
        return 0;
    const QString switches = BTL::DeleteSubStrings(line);
    const bool hasPassword = TVX_ADB::Init(switches);
    TVX_DB::Init(switches);
    return LogIn(!hasPassword) ? 0 : 1;
}

} // namespace

void TVX_MainImpl::Serve() {
    if (gServer)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return; // The program runs without a bus too.
    auto* server = new TVX_MainImpl(bus);
    if (!bus.registerVirtualObject(Automation::kObjectPath, server, QDBusConnection::SingleNode)) {
        delete server;
        return;
    }
    if (!bus.registerService(Automation::kServiceName)) {
        qWarning().noquote() << QString("Der Dienst %1 ist auf dem Sitzungsbus schon vergeben: %2")
                                    .arg(Automation::kServiceName, bus.lastError().message());
        bus.unregisterObject(Automation::kObjectPath);
        delete server;
        return;
    }
    server->setParent(qApp);
    gServer = server;
}

TVX_MainImpl* TVX_MainImpl::Find() {
    return gServer;
}

TVX_MainImpl::TVX_MainImpl(const QDBusConnection& connection)
    : fConnection(connection),
      fWatcher(new QDBusServiceWatcher({}, connection, QDBusServiceWatcher::WatchForUnregistration, this)) {
    Platform::Connect(fWatcher, &QDBusServiceWatcher::serviceUnregistered, this,
                      [this](const QString& peer) { Forget(peer); });
}

QString TVX_MainImpl::introspect(const QString&) const {
    return kIntrospection;
}

bool TVX_MainImpl::handleMessage(const QDBusMessage& message, const QDBusConnection&) {
    if (message.type() != QDBusMessage::MethodCallMessage || message.interface() != Automation::kInterfaceName)
        return false;
    message.setDelayedReply(true);
    fCalls.enqueue(message);
    Platform::Defer(this, [this] { ServeNext(); });
    return true;
}

void TVX_MainImpl::AskBeforeClosing(TForm& mainForm) {
    mainForm.OnCloseQuery = [this, query = mainForm.OnCloseQuery](QObject* sender, bool& canClose) {
        if (query)
            query(sender, canClose);
        // An order to end ("-TerminateApp", the system) is carried out; only the user is asked.
        if (canClose && HasCallers() && !TApplication::Get()->IsTerminated())
            canClose = Platform::Confirm("Andere Programme sind noch über die Automatisierung mit PRAXIMO verbunden. "
                                         "Wollen Sie PRAXIMO trotzdem beenden?");
    };
}

void TVX_MainImpl::Hold(bool held) {
    fHeld = held;
    if (!held)
        Platform::Defer(this, [this] { ServeNext(); });
}

void TVX_MainImpl::ServeNext() {
    // A call that waits for the user runs a message loop, in which the next calls arrive; they wait their turn.
    if (fServing || fHeld)
        return;
    const QScopedValueRollback serving(fServing, true);
    while (!fCalls.isEmpty()) {
        const QDBusMessage call = fCalls.dequeue();
        const QDBusMessage reply = Answer(call);
        if (call.isReplyRequired())
            fConnection.send(reply);
    }
}

QDBusMessage TVX_MainImpl::Answer(const QDBusMessage& call) {
    // Checked first, so that every call of the same user counts as a reference, also a faulty one.
    if (!IsSameUser(call.service())) {
        EndWhenUnused();
        return call.createErrorReply(QDBusError::AccessDenied, "PRAXIMO nimmt nur Aufrufe desselben Benutzers an.");
    }
    // A call that set out before the name was given up: served only if this program can take the name back, else the
    // caller's next call would reach another one.
    if (fEnding && !TakeNameBack()) {
        Forget(call.service());
        return call.createErrorReply(kError_Ending, "PRAXIMO wird gerade beendet. Rufen Sie erneut auf.");
    }
    const QString method = call.member();
    if (!Methods().contains(method))
        return call.createErrorReply(QDBusError::UnknownMethod, QString("Die Methode %1 gibt es nicht.").arg(method));
    if (call.signature() != Methods()[method])
        return call.createErrorReply(QDBusError::InvalidArgs,
                                     QString("%1 erwartet Argumente der Art „%2“.").arg(method, Methods()[method]));

    const QVariantList arguments = call.arguments();
    const QString text = arguments.value(0).toString();
    if (!IsStartupComplete() && !IsServedBeforeLogin(method, text))
        return call.createErrorReply(kError_NotReady, "PRAXIMO ist noch nicht bereit. Melden Sie sich zuerst mit "
                                                      "StartVX oder StartVX2 an.");

    std::optional<QDBusMessage> reply;
    Platform::Guard([&] {
        if (method == "StartVX") {
            reply = call.createReply(StartVX(text, arguments.value(1).toString(), arguments.value(2).toInt()));
        } else if (method == "IsVXReady") {
            reply = call.createReply(int(IsStartupComplete()));
        } else if (method == "DoCommandLine") {
            // Before the login only the question is answered: the start commands of the line wait for a user too.
            reply = call.createReply(IsStartupComplete() ? OnStartOnceCommand(text) : 0);
        } else if (method == "DoCommandLineEx") {
            Variant value;
            const int result = VX::CAddInService::DoCommandLineEx(text, value);
            reply = call.createReply({result, QVariant::fromValue(ToBus(value))});
        } else if (method == "DoXMLCommand" || method == "DoXMLCommand2") {
            QByteArray answer;
            const int result = VX::CAddInService::DoXMLCommand(text.toUtf8(), answer);
            const QString answerText = QString::fromUtf8(answer);
            reply = call.createReply(
                {result, method == "DoXMLCommand" ? QVariant(answerText) : QVariant::fromValue(ToBus(answerText))});
        } else if (method == "StartVX2") {
            reply = call.createReply(StartVX2(text));
        } else {
            std::int64_t value = 0;
            const int result = OnStartOnceCommand64(text, value);
            reply = call.createReply({result, QVariant::fromValue(qlonglong(value))});
        }
    });
    return reply ? *reply : call.createErrorReply(kError_Failed, "Der Aufruf ist in PRAXIMO gescheitert.");
}

bool TVX_MainImpl::IsSameUser(const QString& peer) {
    if (fCallers.contains(peer))
        return true;
    // Watched first, so that a peer who leaves right after the question is not missed.
    fWatcher->addWatchedService(peer);
    const auto uid = fConnection.interface()->serviceUid(peer);
    if (!uid.isValid() || uid.value() != Platform::UserId()) {
        fWatcher->removeWatchedService(peer);
        return false;
    }
    fCallers.insert(peer);
    return true;
}

void TVX_MainImpl::Forget(const QString& peer) {
    fWatcher->removeWatchedService(peer);
    if (fCallers.remove(peer))
        EndWhenUnused();
}

void TVX_MainImpl::EndWhenUnused() {
    if (HasCallers() || !IsStartedByCOM())
        return;
    // At once, so that the next caller has the bus start a new program rather than reach this ending one. Calls that
    // were on their way meanwhile are still served: the program ends only once nobody is left.
    if (!fEnding)
        fEnding = fConnection.unregisterService(Automation::kServiceName);
    QTimer::singleShot(kPatienceMs, this, [this] {
        if (HasCallers())
            return;
        if (fCalls.isEmpty() && !fServing)
            TApplication::Get()->Terminate();
        else
            EndWhenUnused();
    });
}

bool TVX_MainImpl::TakeNameBack() {
    fEnding = !fConnection.registerService(Automation::kServiceName);
    return !fEnding;
}
