#pragma once

#include <QString>

// A block of a Markdown file that the runner owns, between the lines
//   <!-- bench-runner: NAME begin -->
//   <!-- bench-runner: NAME end -->
// so that a published table is always the output of one run.
namespace MarkedSection {

// Puts `text` between the two marker lines of `name` in the file at `path`,
// keeping everything else as it is. Returns an error message, or an empty
// string when the file was written.
QString replace(const QString &path, const QString &name, const QString &text);

} // namespace MarkedSection
