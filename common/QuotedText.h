#pragma once

#include <QString>

// A value quoted back to the user in a message: short enough to read, and
// printable whatever a file held.
namespace QuotedText {

// The longest quote, "…" included.
constexpr int maximumLength = 60;

// `value` cut to maximumLength characters, ending in "…" when it was longer;
// control characters (a NUL, a carriage return, an escape) show as "?".
QString shortened(const QString &value);

} // namespace QuotedText
