#include "app/ui/window_settings.h"

#include <QSettings>

#include "app/option_field.h"

namespace tarvosen::ui {

namespace {

// The window's settings file as the options' key/value store.
class QtSettingsStore : public SettingsStore {
  public:
    explicit QtSettingsStore(QSettings& settings) : s_(settings) {}

    std::optional<std::string> read(std::string_view key) const override {
        const QString name = QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
        if (!s_.contains(name)) return std::nullopt;
        return s_.value(name).toString().toStdString();
    }
    void write(std::string_view key, const std::string& value) override {
        s_.setValue(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())),
                    QString::fromStdString(value));
    }

  private:
    QSettings& s_;
};

}  // namespace

std::unique_ptr<QSettings> OpenWindowSettings() {
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "tarvosen",
                                       "tarvosen");
}

void ExchangeDialogOptions(QSettings& settings, OptionsStore& options, bool save) {
    QtSettingsStore store(settings);
    if (save)
        SaveOptions(OptionTables(), options, store);
    else
        LoadOptions(OptionTables(), options, store);
}

}  // namespace tarvosen::ui
