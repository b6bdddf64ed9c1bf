#include "app/ui/menu_bars.h"

#include <algorithm>

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "app/command.h"
#include "i18n/message_catalogue.h"

namespace tarvosen::ui {

QAction* CommandMenuBar::item(std::string_view key) const {
    auto it = items.find(key);
    return it == items.end() ? nullptr : it->second;
}

namespace {

QString Text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

CommandMenuBar BuildMenuBar(int languageIndex, const MessageCatalogue& catalogue, QWidget* parent,
                            const std::function<void(std::string_view key)>& run) {
    static const char* const kNames[] = {"EnglishMenuBar", "GbMenuBar", "Big5MenuBar"};
    const MessageTexts texts{&catalogue, languageIndex};
    CommandMenuBar result;
    result.languageIndex = languageIndex;
    result.bar = new QMenuBar(parent);
    result.bar->setObjectName(kNames[std::clamp(languageIndex, 1, 3) - 1]);
    std::map<std::string_view, QMenu*, std::less<>> menus;
    std::map<std::string_view, QActionGroup*, std::less<>> groups;

    for (const CommandRow& row : CommandTable()) {
        if (row.kind != RowKind::Separator && row.caption.empty()) continue;  // command line only
        QMenu* parentMenu = nullptr;
        if (!row.menu.empty()) {
            auto it = menus.find(row.menu);
            if (it == menus.end()) continue;
            parentMenu = it->second;
        }
        switch (row.kind) {
            case RowKind::Menu: {
                const QString caption = Text(row.caption.in(texts));
                menus[row.key] = parentMenu ? parentMenu->addMenu(caption) : result.bar->addMenu(caption);
                break;
            }
            case RowKind::Separator:
                if (parentMenu) parentMenu->addSeparator();
                break;
            case RowKind::Item: {
                if (!parentMenu) break;
                QAction* action = parentMenu->addAction(Text(row.caption.in(texts)));
                action->setObjectName(Text(row.key));
                if (!row.shortcut.empty()) action->setShortcut(QKeySequence(Text(row.shortcut)));
                const std::string key(row.key);
                QObject::connect(action, &QAction::triggered, action, [run, key] { run(key); });
                if (!row.radioGroup.empty()) {
                    QActionGroup*& group = groups[row.radioGroup];
                    if (!group) {
                        group = new QActionGroup(result.bar);
                        group->setExclusive(true);
                    }
                    action->setCheckable(true);
                    group->addAction(action);
                    if (row.radioGroup == "language")
                        action->setChecked(row.radioValue == languageIndex);
                }
                result.items.emplace(key, action);
                break;
            }
        }
    }
    if (QAction* view = result.item("transfer.signal-lamps")) view->setCheckable(true);
    if (QAction* strict = result.item("app.read-strictly")) strict->setCheckable(true);
    return result;
}

}  // namespace tarvosen::ui
