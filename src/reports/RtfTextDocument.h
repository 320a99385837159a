#pragma once

// Rich text between the foundation's RTF model and Qt's text documents:
// the report writers save a document as RTF and place RTF files in a
// document with their fonts, sizes and colours.

#include "foundation/RtfDocument.h"

class QColor;
class QTextCursor;
class QTextDocument;

namespace App {

// A 0x00BBGGRR colour as a Qt colour.
QColor qColorOf(int bgr);

// The document as RTF runs: the document's default font and size are the
// RTF document's, a run keeps its own font and size where they differ.
Utils::RtfDocument rtfOfDocument(const QTextDocument& document);

// Inserts the paragraphs at the cursor, the first in a new block when
// newBlockFirst is set.
void insertRtf(QTextCursor& cursor, const Utils::RtfDocument& rtf, bool newBlockFirst);

}  // namespace App
