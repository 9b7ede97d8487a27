/*
 * Turns a click on the wired button into the selection of one costume group, by the index in the
 * wiring; Awake starts the listening.
 */
#include "presentation/CostumeTab.h"

#include "platform/log/Assert.h"
#include "platform/ui/Button.h"
#include "presentation/GameUIManager.h"

void CostumeTab::Awake() {
    HAULERS_ASSERT(_wired.ui && _wired.button,
                   "a costume tab is wired with the screens and its button before it wakes");
    _click = _wired.button->OnClick.Subscribe(this, &CostumeTab::OnClick);
}

void CostumeTab::OnClick() { _wired.ui->SelectCostumeGroup(_wired.index); }
