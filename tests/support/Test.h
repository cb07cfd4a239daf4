#pragma once

// All that a test needs.

#include "tests/support/Dialogs.h"
#include "tests/support/Form.h"
#include "tests/support/Installation.h"
#include "tests/support/Program.h"

#include <gmock/gmock.h>

// Inside a test, "Test::" names GoogleTest's base class, so the helpers are used without it.
using namespace Test;

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// Failures show texts as texts.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray& bytes, std::ostream* out) {
    *out << testing::PrintToString(bytes.toStdString());
}

inline void PrintTo(const QDate& date, std::ostream* out) {
    *out << date.toString(Qt::ISODate).toStdString();
}
