/*
 * Reads and writes the check options, the as-you-type switch and named window layouts. Each call
 * opens a fresh QSettings: the platform's native per-user settings when no file was given,
 * otherwise that INI file. Every CheckOptions field defaults to true and as-you-type defaults to
 * false when its key is absent.
 */
#include "app/work/WorkSettings.h"

#include <QCoreApplication>
#include <QSettings>

namespace vorlane {

namespace {

// The check options share the "check/" group; layouts go under "window/" instead.
const QString SkipParagraphNumbersKey = QStringLiteral("check/skipParagraphNumbers");
const QString ScopeToEmbodimentKey = QStringLiteral("check/scopeToEmbodiment");
const QString CompoundLabelsKey = QStringLiteral("check/compoundLabels");
const QString ClaimsByFormKey = QStringLiteral("check/claimsByForm");
const QString CountAsWrittenKey = QStringLiteral("check/countAsWritten");
const QString AsYouTypeKey = QStringLiteral("check/asYouType");

}  // namespace

WorkSettings::WorkSettings(const QString& file) : m_file(file) {}

std::unique_ptr<QSettings> WorkSettings::open() const
{
    // The program sets no organisation: its own name stands for it, so the
    // file is ~/.config/Vorlane/Vorlane.conf beside the kept work's folder.
    if (m_file.isEmpty())
        return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                           QCoreApplication::applicationName(), QCoreApplication::applicationName());
    // Being a fresh object per call, it writes back its changes when the unique_ptr destroys it at
    // the end of the calling method.
    return std::make_unique<QSettings>(m_file, QSettings::IniFormat);
}

CheckOptions WorkSettings::checkOptions() const
{
    const std::unique_ptr<QSettings> settings = open();
    CheckOptions options;
    // A missing key, as in a first run, reads as true, so a fresh setup has every option on.
    options.skipParagraphNumbers = settings->value(SkipParagraphNumbersKey, true).toBool();
    options.scopeToEmbodiment = settings->value(ScopeToEmbodimentKey, true).toBool();
    options.compoundLabels = settings->value(CompoundLabelsKey, true).toBool();
    options.claimsByForm = settings->value(ClaimsByFormKey, true).toBool();
    options.countAsWritten = settings->value(CountAsWrittenKey, true).toBool();
    return options;
}

void WorkSettings::setCheckOptions(const CheckOptions& options)
{
    const std::unique_ptr<QSettings> settings = open();
    settings->setValue(SkipParagraphNumbersKey, options.skipParagraphNumbers);
    settings->setValue(ScopeToEmbodimentKey, options.scopeToEmbodiment);
    settings->setValue(CompoundLabelsKey, options.compoundLabels);
    settings->setValue(ClaimsByFormKey, options.claimsByForm);
    settings->setValue(CountAsWrittenKey, options.countAsWritten);
}

bool WorkSettings::asYouType() const
{
    return open()->value(AsYouTypeKey, false).toBool();
}

void WorkSettings::setAsYouType(bool on)
{
    open()->setValue(AsYouTypeKey, on);
}

QByteArray WorkSettings::layout(const QString& name) const
{
    // The key is the name under "window/", e.g. "main" becomes "window/main"; an absent key gives
    // an empty QByteArray.
    return open()->value(QStringLiteral("window/") + name).toByteArray();
}

void WorkSettings::setLayout(const QString& name, const QByteArray& state)
{
    open()->setValue(QStringLiteral("window/") + name, state);
}

}  // namespace vorlane
