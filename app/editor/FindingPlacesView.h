#pragma once

#include "core/findings/Finding.h"

#include <QStringView>

namespace vorlane {

class DocumentEditor;

// How a finding's places are shown in the editor; `text` is the editor's
// text as the finding was found in it.
//
// ShowFindingPlaces, when the user chooses a finding, as the lists show
// their rows: every colour goes, each place is coloured (orange), and the
// caret stands at the start of the first place with nothing selected,
// scrolled into view. False, with only the colours gone, when no place lies
// in the text.
bool ShowFindingPlaces(DocumentEditor& editor, QStringView text, const Finding& finding);
// RecolourFindingPlaces, after the findings were found again while the user
// types: the same colours, with the caret, the selection and the scroll
// position left where they are.
void RecolourFindingPlaces(DocumentEditor& editor, QStringView text, const Finding& finding);

}  // namespace vorlane
