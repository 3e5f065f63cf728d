#pragma once

#include <QString>
#include <QStringView>

namespace vorlane {

// `text` with every code unit that may not stand in an XML 1.0 or HTML text
// (C0 and C1 controls but tab, line feed and carriage return; lone
// surrogates; U+FFFE and U+FFFF) replaced by U+FFFD. One code unit for one,
// so offsets into `text` stay valid.
QString MarkupSafeText(QStringView text);

// Appends `text` made safe as above, with & < > " ' written as character
// references: fit for element content and quoted attribute values alike.
void AppendEscaped(QString& out, QStringView text);
QString Escaped(QStringView text);

}  // namespace vorlane
