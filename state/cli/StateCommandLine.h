#pragma once

#include <QStringList>

class QTextStream;

// The state module's subcommands, run in the working folder without a window:
// importar, listar, exportar, relatorio, mapa.
namespace StateCommandLine {

// Removes "--servidor URL" (or "--servidor=URL") from the arguments and
// returns the URL; empty when there is none. Throws StepError when the URL is missing.
QString takeServer(QStringList &arguments);

// True when the arguments start with a word (a subcommand, known or mistyped)
// or ask for the help; options such as --init are not commands.
bool isCommand(const QStringList &arguments);
// Whether the command paints (the report, the map), and so needs fonts.
bool needsGui(const QStringList &arguments);

// Runs the subcommand in arguments[0] (after a "--servidor URL", which
// chooses the database); returns the exit status: 0 done, 1 a file or
// statement refused, 2 a usage error, a missing database or a server that
// cannot be reached or was lost.
int run(const QStringList &arguments, QTextStream &out, QTextStream &err);

} // namespace StateCommandLine
