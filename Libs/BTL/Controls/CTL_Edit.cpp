#include "BTL/Controls/CTL_Edit.h"

#include "BTL/Controls/DrawText.h"
#include "BTL/Controls/TextValidator.h"
#include "BTL/Convert.h"
#include "BTL/Scopes.h"
#include "Platform/Format.h"

#include <QDropEvent>
#include <QMimeData>
#include <QStyleOptionFrame>
#include <QStylePainter>

namespace {

std::unique_ptr<BTL::ATextValidator> CreateValidator(TCTL_Edit::EEditValueType type) {
    switch (type) {
    case TCTL_Edit::kEVT_Bool:
    case TCTL_Edit::kEVT_Int:
        return std::make_unique<BTL::CNumberTextValidator>(0, 0);
    case TCTL_Edit::kEVT_Float:
        return std::make_unique<BTL::CFloatTextValidator>(0, 0);
    case TCTL_Edit::kEVT_Currency:
        return std::make_unique<BTL::CCurrencyTextValidator>();
    case TCTL_Edit::kEVT_Time:
        return std::make_unique<BTL::CTimeTextValidator>();
    case TCTL_Edit::kEVT_Date:
    case TCTL_Edit::kEVT_DateTime:
        return std::make_unique<BTL::CDateTextValidator>();
    default:
        return nullptr;
    }
}

QString Quoted(QString name) {
    return '"' + name.replace("\"", "\"\"") + '"';
}

QString CommaText(QStringList names) {
    const auto needsQuotes = [](QChar character) {
        return character <= u' ' || character == u',' || character == u'"';
    };
    for (QString& name : names)
        if (std::ranges::any_of(name, needsQuotes))
            name = Quoted(name);
    return names.join(u',');
}

} // namespace

QStringList BTL::GetDroppedFiles(const QMimeData& dropped) {
    QStringList files;
    for (const QUrl& url : dropped.urls())
        if (url.isLocalFile())
            files += url.toLocalFile();
    return files;
}

TCTL_Edit::TCTL_Edit(QWidget* parent) : QLineEdit(parent) {
    Platform::Connect(this, &QLineEdit::textChanged, this, [this] { Change(); });
}

TCTL_Edit::~TCTL_Edit() = default;

void TCTL_Edit::SetValueType(EEditValueType type) {
    fValueType = type;
    fValidator = CreateValidator(type);
}

void TCTL_Edit::SetTextHasAttributes(bool hasAttributes) {
    fTextHasAttributes = hasAttributes;
    update();
}

int TCTL_Edit::GetIntValue() const {
    return BTL::StrToIntDef(text(), 0);
}

void TCTL_Edit::SetIntValue(int value) {
    setText(QString::number(value));
}

double TCTL_Edit::GetFloatValue() const {
    return BTL::ToDoubleDef(text(), 0);
}

void TCTL_Edit::SetFloatValue(double value) {
    setText(Platform::FloatToStr(value));
}

QString TCTL_Edit::GetButtonNames() const {
    return BTL::AControlButtons::ToText(Buttons.VisibleButtons());
}

void TCTL_Edit::SetButtonNames(const QString& names) {
    Buttons.SetVisibleButtons(BTL::AControlButtons::FromText(names));
}

BTL::ATextValidator* TCTL_Edit::UpdateValidator() {
    if (auto* number = dynamic_cast<BTL::CNumberTextValidator*>(fValidator.get())) {
        number->Required = Required;
        number->Minimum = MinValue;
        number->Maximum = MaxValue;
    }
    return fValidator.get();
}

void TCTL_Edit::Change() {
    if (fValidating)
        return;
    if (auto* validator = UpdateValidator()) {
        const UTL::CToggle validating(fValidating);
        validator->OnChange(*this);
    }
    Q_EMIT Changed();
}

bool TCTL_Edit::Complete() {
    auto* validator = UpdateValidator();
    if (!validator || isReadOnly())
        return false;
    const QString typed = text();
    validator->Attach(nullptr);
    Platform::Guard([&] { validator->OnExit(*this); });
    return text() != typed;
}

void TCTL_Edit::keyPressEvent(QKeyEvent* event) {
    // Enter takes what leaving the edit would show; where that differs from what was typed, the user sees it first,
    // and only a second Enter goes on to the dialog's button.
    if (const int key = event->key(); (key == Qt::Key_Return || key == Qt::Key_Enter) && Complete())
        return;
    if (auto* validator = UpdateValidator())
        Platform::Guard([&] { validator->OnKeyDown(*this); });
    QLineEdit::keyPressEvent(event);
}

// Accented letters arrive this way and not as keys.
void TCTL_Edit::inputMethodEvent(QInputMethodEvent* event) {
    if (auto* validator = UpdateValidator())
        Platform::Guard([&] { validator->OnKeyDown(*this); });
    QLineEdit::inputMethodEvent(event);
}

void TCTL_Edit::focusOutEvent(QFocusEvent* event) {
    // A glance at another window or a menu does not end the typing.
    const bool leaves = event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
    if (leaves)
        Complete();
    QLineEdit::focusOutEvent(event);
    if (leaves)
        Q_EMIT Exited();
}

void TCTL_Edit::paintEvent(QPaintEvent* event) {
    if (!fTextHasAttributes || hasFocus())
        return QLineEdit::paintEvent(event);

    QStyleOptionFrame option;
    initStyleOption(&option);
    QStylePainter painter(this);
    painter.drawPrimitive(QStyle::PE_PanelLineEdit, option);

    QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &option, this) - textMargins();
    painter.setClipRect(area);
    // Where the text stands while it is edited.
    area.adjust(1, (area.height() - fontMetrics().height() - 1) / 2, 0, 0);
    painter.setPen(palette().color(QPalette::Text));
    BTL::DrawStyledText(painter, area, text(), Qt::AlignLeft, true);
}

bool TCTL_Edit::AcceptFiles(QDropEvent& event) const {
    if (!(DragAcceptFiles || DragAcceptMultiFiles) || BTL::GetDroppedFiles(*event.mimeData()).isEmpty())
        return false;
    event.setDropAction(Qt::CopyAction);
    event.accept();
    return true;
}

void TCTL_Edit::dragEnterEvent(QDragEnterEvent* event) {
    dragMoveEvent(event);
}

void TCTL_Edit::dragMoveEvent(QDragMoveEvent* event) {
    if (!AcceptFiles(*event) && !event->mimeData()->hasUrls())
        QLineEdit::dragMoveEvent(event);
}

void TCTL_Edit::dropEvent(QDropEvent* event) {
    if (AcceptFiles(*event))
        Platform::Guard([&] { DropFiles(BTL::GetDroppedFiles(*event->mimeData())); });
    else
        QLineEdit::dropEvent(event);
}

void TCTL_Edit::DropFiles(QStringList files) {
    if (BeforeDropFiles)
        BeforeDropFiles(this, files);
    if (files.size() == 1)
        setText(DragAcceptMultiFiles && files[0].contains(u' ') ? Quoted(files[0]) : files[0]);
    else if (DragAcceptMultiFiles)
        setText(CommaText(files));
    if (AfterDropFiles)
        AfterDropFiles(this, files);
}
