/*
 * Serves the share, rating and more-games buttons from one StoreLinks record. awake() builds the
 * shared text once, and Share() copies that stored text later, so a change to the record after
 * awake() does not reach it. The page buttons read the record at the moment they are pressed.
 */
#include "services/ShareGameLink.hpp"

#include "platform/core/Log.hpp"
#include "platform/os/Clipboard.hpp"
#include "platform/os/Links.hpp"

namespace sl {

void ShareGameLink::describe(ClassBuilder<ShareGameLink>& c) {
    c.field("links", &ShareGameLink::links);
    c.field("notice", &ShareGameLink::notice);
    c.field("copiedMessage", &ShareGameLink::copiedMessage);
    c.runtime("subject", &ShareGameLink::subject);
    c.runtime("ShareMessage", &ShareGameLink::ShareMessage);
    c.op("Share", &ShareGameLink::Share);
    c.op("RateUs", &ShareGameLink::RateUs);
    c.op("More", &ShareGameLink::More);
    c.op("CustomLink", &ShareGameLink::CustomLink);
}

void ShareGameLink::awake() {
    // Without a record both strings stay empty, which makes Share() return at once.
    if (!links) return;
    // Nothing is put between the two parts, so the authored address must end exactly where the id
    // begins.
    subject = links->appDetailsPage + links->applicationId;
    ShareMessage = subject;
}

void ShareGameLink::Share() {
    if (ShareMessage.empty()) return;
    if (!Clipboard::copy(ShareMessage)) {
        Log::info("Share: no clipboard to copy " + ShareMessage + " to");
        return;
    }
    if (MenuNotice* n = notice.get()) n->Show(copiedMessage);
}

void ShareGameLink::RateUs() {
    if (links) Links::open(links->gamePage);
}

void ShareGameLink::More() {
    if (links) Links::open(links->developerPage);
}

void ShareGameLink::CustomLink(const std::string& link) {
    Links::open(link);
}

}  // namespace sl
