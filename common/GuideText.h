#pragma once

#include <QString>
#include <QStringList>

// The user guide's section of one program, built into the program from the
// Markdown files of docs/guia/<program>/.
namespace GuideText {

// The section's files joined in name order, as Markdown; empty when the
// program carries none. Pictures whose file is in none of `imageFolders`
// are replaced by their caption.
QString markdown(const QString &resourceFolder, const QStringList &imageFolders);

// Where the guide's pictures are found beside the program: installed under
// share/doc/nubrel/guia, or in the build tree's docs/guia.
QStringList imageFolders();

} // namespace GuideText
