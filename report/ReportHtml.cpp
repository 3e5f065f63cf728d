/*
 * Both functions hand the work to ReportMarkup with the browser flavour; the bytes are its UTF-8
 * encoding.
 */
#include "report/ReportHtml.h"

#include "report/ReportMarkup.h"

namespace vorlane {

QString ReportHtml(const ReportInput& input)
{
    return ReportMarkup(input, MarkupFlavour::Browser);
}

QByteArray ReportHtmlBytes(const ReportInput& input)
{
    return ReportHtml(input).toUtf8();
}

}  // namespace vorlane
