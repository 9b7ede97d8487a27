#include "presentation/CostumeTab.h"

#include "presentation/GameUIManager.h"

void CostumeTab::OnClick() {
    if (Ui) Ui->SelectCostumeGroup(Index);
}
