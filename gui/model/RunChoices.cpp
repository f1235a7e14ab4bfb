/*
 * Keeps the user's choices for the next run and announces a replaced key or a choice to point out.
 */
#include "model/RunChoices.h"

#include "model/FileListModel.h"

namespace tarvoss {

RunChoices::RunChoices(QObject* parent) : QObject(parent), items_(new FileListModel(this)) {}

void RunChoices::ReplaceKey(KeyEntry key) {
    key_ = std::move(key);
    emit keyReplaced();
}

void RunChoices::PointOut(Choice choice, int part) { emit pointedOut(choice, part); }

}  // namespace tarvoss
