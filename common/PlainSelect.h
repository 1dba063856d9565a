#pragma once

#include <QString>

#include <optional>

// A statement "select * from T" followed by nothing but a where, order by or
// limit clause: a view of table T that can be written back. Anything else (a
// second table, a join, an alias, a union, chosen columns, a second
// statement) is not one.
struct PlainSelect
{
    QString table; // without its quotes or brackets
    QString rest;  // the clause after the table, from the blank before it; may be empty

    // Read with a scanner rather than a regular expression, which took a
    // noticeable part of start-up to compile.
    static std::optional<PlainSelect> of(const QString &sql);
};
