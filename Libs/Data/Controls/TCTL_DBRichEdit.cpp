#include "Data/Controls/TCTL_DBRichEdit.h"

#include "Platform/Events.h"
#include "Platform/Rtf.h"

#include <QColorDialog>
#include <QTextBlock>
#include <QToolBar>

namespace {

bool HasFormats(const QTextDocument& document) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const auto formatted = [](const QTextLayout::FormatRange& range) { return range.format.propertyCount() > 0; };
        if (!(block.blockFormat().alignment() & Qt::AlignLeft) || std::ranges::any_of(block.textFormats(), formatted))
            return true;
    }
    return false;
}

} // namespace

TCTL_DBRichEdit::TCTL_DBRichEdit(QWidget* parent) : GFieldControl(parent), fToolBar(new QToolBar(this)) {
    fLoadsWhenShown = true;
    setTabChangesFocus(true);
    // Pasted tables and pictures could be seen but not stored.
    setAcceptRichText(false);
    fToolBar->setIconSize({16, 16});
    fToolBar->setAutoFillBackground(true);
    fToolBar->setBackgroundRole(QPalette::Window);
    AddFormatTools();
    AddSizeAndColourTools();
    Platform::Connect(this, &QTextEdit::textChanged, this, [this] {
        fShown.reset();
        InputChanged();
    });
}

void TCTL_DBRichEdit::AddTool(const QString& icon, const QString& hint, const QKeySequence& key,
                              std::function<void(bool)> apply, std::function<bool()> isOn) {
    QAction* tool = fToolBar->addAction(Platform::Icon(icon), hint);
    tool->setShortcut(key);
    tool->setShortcutContext(Qt::WidgetShortcut);
    addAction(tool);
    Platform::Connect(tool, &QAction::triggered, this, [this, apply](bool on) {
        if (!CanModify())
            return;
        apply(on);
        Q_EMIT cursorPositionChanged();
    });
    if (!isOn)
        return;
    tool->setCheckable(true);
    Platform::Connect(this, &QTextEdit::cursorPositionChanged, tool, [tool, isOn] { tool->setChecked(isOn()); });
}

void TCTL_DBRichEdit::AddFormatTools() {
    AddTool(
        "format-text-bold", "Fett", QKeySequence::Bold,
        [this](bool on) { setFontWeight(on ? QFont::Bold : QFont::Normal); },
        [this] { return fontWeight() > QFont::Normal; });
    AddTool("format-text-italic", "Kursiv", QKeySequence::Italic, std::bind_front(&QTextEdit::setFontItalic, this),
            std::bind_front(&QTextEdit::fontItalic, this));
    AddTool("format-text-underline", "Unterstrichen", QKeySequence::Underline,
            std::bind_front(&QTextEdit::setFontUnderline, this), std::bind_front(&QTextEdit::fontUnderline, this));
    fToolBar->addSeparator();

    const auto addAlignment = [this](const char* icon, const char* hint, Qt::AlignmentFlag side) {
        AddTool(
            icon, hint, {}, [=, this](bool) { setAlignment(side); }, [=, this] { return alignment().testFlag(side); });
    };
    addAlignment("format-justify-left", "Linksbündig", Qt::AlignLeft);
    addAlignment("format-justify-center", "Zentriert", Qt::AlignHCenter);
    addAlignment("format-justify-right", "Rechtsbündig", Qt::AlignRight);
    fToolBar->addSeparator();
}

void TCTL_DBRichEdit::AddSizeAndColourTools() {
    const auto grow = [this](int step) {
        const qreal size = fontPointSize() > 0 ? fontPointSize() : font().pointSizeF();
        setFontPointSize(std::clamp(size + step, 6.0, 72.0));
    };
    AddTool("format-font-size-more", "Schrift vergrößern", {}, [grow](bool) { grow(2); });
    AddTool("format-font-size-less", "Schrift verkleinern", {}, [grow](bool) { grow(-2); });
    AddTool("format-text-color", "Schriftfarbe", {}, [this](bool) {
        if (const QColor colour = QColorDialog::getColor(textColor(), this, "Schriftfarbe"); colour.isValid())
            setTextColor(colour);
    });
}

void TCTL_DBRichEdit::ShowValue(const TField* field) {
    const QString memo = field ? field->AsString() : QString();
    if (fShown == memo)
        return;
    Platform::ReadRtf(memo, *document());
    setTextCursor(QTextCursor(document()));
    fShown = memo;
}

void TCTL_DBRichEdit::StoreValue(TField& field) {
    const QString plain = toPlainText();
    const bool rich = !plain.isEmpty() && (HasFormats(*document()) || Platform::IsRtf(plain));
    fShown = rich ? Platform::WriteRtf(*document()) : plain;
    field.SetText(*fShown);
}

void TCTL_DBRichEdit::ShowModifiable(bool modifiable) {
    QTextEdit::setReadOnly(!modifiable);
    Shade(this, modifiable);
    fToolBar->setVisible(modifiable);
    setViewportMargins(0, modifiable ? fToolBar->sizeHint().height() : 0, 0, 0);
    PlaceToolBar();
}

void TCTL_DBRichEdit::resizeEvent(QResizeEvent* event) {
    QTextEdit::resizeEvent(event);
    PlaceToolBar();
}

void TCTL_DBRichEdit::PlaceToolBar() {
    fToolBar->setGeometry(frameWidth(), frameWidth(), viewport()->width(), fToolBar->sizeHint().height());
}
