#pragma once

#include "documents/DocumentRead.h"

#include <QString>

namespace vorlane {

// Why the document `fileName` could not be read, as one Chinese sentence
// for the user (the window's message boxes): 「Word 文档“a.docx”已损坏，
// 无法读取。」. Empty when `read` is Ok. Opening a document and exporting an
// annotated copy of it say the same.
QString ReadFailureMessage(const DocumentRead& read, const QString& fileName);

}  // namespace vorlane
