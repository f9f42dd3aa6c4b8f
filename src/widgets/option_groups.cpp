/*
 * Gives the ungrouped option buttons of each container an exclusive QButtonGroup owned by that
 * container, reusing a group the container already owns directly. onChosen wraps toggled so a
 * handler runs only when its option becomes checked.
 */
#include "widgets/option_groups.h"

#include <QButtonGroup>
#include <QRadioButton>

#include <map>
#include <vector>

namespace widgets {

void groupOptionButtons(QWidget* window)
{
    std::map<QWidget*, std::vector<QRadioButton*>> byContainer;
    for (QRadioButton* option : window->findChildren<QRadioButton*>())
        if (!option->group()) byContainer[option->parentWidget()].push_back(option);
    for (auto& [container, options] : byContainer) {
        // a container that already has a group (controls added after the first call) keeps it
        QButtonGroup* group = container->findChild<QButtonGroup*>(QString(), Qt::FindDirectChildrenOnly);
        if (!group) {
            group = new QButtonGroup(container);
            group->setExclusive(true);
        }
        for (QRadioButton* option : options) group->addButton(option);
    }
}

void onChosen(QRadioButton* option, QObject* context, std::function<void()> handler)
{
    // toggled also fires with false on the option being cleared, so only the true edge calls the
    // handler.
    QObject::connect(option, &QRadioButton::toggled, context, [handler = std::move(handler)](bool checked) {
        if (checked) handler();
    });
}

}  // namespace widgets
