#include "BTL/Cursor.h"

#include "Platform/Application.h"

#include <QCursor>

namespace BTL {
namespace {

int suppressions = 0;

} // namespace

AHourGlassCursor::AHourGlassCursor(Qt::CursorShape cursor, bool enable) {
    if (!enable || !TApplication::Get() || !Platform::IsMainThread() || suppressions > 0)
        return;
    const QCursor* current = QGuiApplication::overrideCursor();
    fChanged = !current || current->shape() != cursor;
    if (fChanged)
        QGuiApplication::setOverrideCursor(cursor);
}

AHourGlassCursor::~AHourGlassCursor() {
    if (fChanged && TApplication::Get())
        QGuiApplication::restoreOverrideCursor();
}

void AHourGlassCursor::BeginSuppress() {
    ++suppressions;
}

void AHourGlassCursor::EndSuppress() {
    suppressions = std::max(suppressions - 1, 0);
}

} // namespace BTL
