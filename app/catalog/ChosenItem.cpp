/*
 * Keeps a chosen entry both as a reference to its loader and as a copied record. The other
 * assignments go through the pointer one, which replaces both together.
 */
#include "app/catalog/ChosenItem.h"

#include "app/catalog/AWSItem.h"

namespace app {

ChosenItem& ChosenItem::operator=(AWSItem* item) {
    live_ = item;
    chosen_.reset();
    if (item) chosen_ = item->ToAWSData();
    return *this;
}

ChosenItem& ChosenItem::operator=(const engine::Ref<AWSItem>& item) { return *this = item.get(); }

// The cast selects the pointer overload; a plain nullptr would call this operator again without
// end.
ChosenItem& ChosenItem::operator=(std::nullptr_t) { return *this = static_cast<AWSItem*>(nullptr); }

std::optional<AWSData> ChosenItem::data() const {
    if (const AWSItem* item = live_.get()) return item->ToAWSData();
    return chosen_;
}

}  // namespace app
