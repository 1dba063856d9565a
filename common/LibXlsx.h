/*
 * Declares the libxlsxwriter functions the workbook code uses as pointers found at run time in
 * libxlsxwriter.so.4. Each pointer is typed from its declaration in xlsxwriter.h, so calls through
 * libxlsx() are checked against the real signatures. The first call of libxlsx() opens the library
 * and binds every listed function, or throws StepError.
 */
#pragma once

#include "common/LateLibrary.h"

#include <xlsxwriter.h>

// Declared only; the complete type is needed where lateCalls throws, which is compiled in
// LibXlsx.cpp, and that file includes StepError.h.
class StepError;

// The workbook library's calls, looked up the first time a workbook is
// written rather than linked: the library and the cryptography library it
// needs would otherwise be loaded, and their symbols bound, at every start
// of both programs.
struct LibXlsx
{
// Each entry is the exact exported name: it is both the member's name and the string passed to
// dlsym. A misspelt or absent function therefore fails the whole binding on first use, not the
// build. A new function must be added here before it can be called through libxlsx().
#define NUBREL_XLSX_CALLS(X)                                                                                           \
    X(format_set_align)                                                                                                \
    X(format_set_bg_color)                                                                                             \
    X(format_set_bold)                                                                                                 \
    X(format_set_border)                                                                                               \
    X(format_set_font_size)                                                                                            \
    X(format_set_num_format)                                                                                           \
    X(format_set_text_wrap)                                                                                            \
    X(lxw_strerror)                                                                                                    \
    X(lxw_workbook_free)                                                                                               \
    X(workbook_add_format)                                                                                             \
    X(workbook_add_worksheet)                                                                                          \
    X(workbook_close)                                                                                                  \
    X(workbook_new)                                                                                                    \
    X(worksheet_fit_to_pages)                                                                                          \
    X(worksheet_merge_range)                                                                                           \
    X(worksheet_repeat_rows)                                                                                           \
    X(worksheet_set_column)                                                                                            \
    X(worksheet_set_landscape)                                                                                         \
    X(worksheet_set_margins)                                                                                           \
    X(worksheet_set_paper)                                                                                             \
    X(worksheet_set_row)                                                                                               \
    X(worksheet_write_blank)                                                                                           \
    X(worksheet_write_number)                                                                                          \
    X(worksheet_write_string)

    // Failures here throw StepError, not the ConnectionError of the server calls; the file name
    // carries the library's major version 4.
    NUBREL_LATE_CALLS(NUBREL_XLSX_CALLS, "libxlsxwriter.so.4", StepError)
};

// The calls, loading the library the first time. Throws StepError naming the
// missing package when it cannot be loaded.
const LibXlsx &libxlsx();
