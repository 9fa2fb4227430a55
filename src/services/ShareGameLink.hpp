#pragma once

#include <memory>
#include <string>

#include "menus/MenuNotice.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"
#include "services/StoreLinks.hpp"

namespace sl {

/// The share, rate-us and more-games buttons. On a desktop, sharing copies the game's store
/// address to the clipboard and says so on `notice`; the other buttons open store pages in the
/// browser.
class ShareGameLink final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "ShareGameLink";
    static void describe(ClassBuilder<ShareGameLink>& c);

    /// Hands the shared message on: to the clipboard, with the notice when it got there.
    void Share();
    /// Opens the game's store page.
    void RateUs();
    /// Opens the developer's store page.
    void More();
    /// Opens `link` unchanged (http and https only).
    void CustomLink(const std::string& link);

    /// The subject and title of the shared message, and its body: the same text.
    const std::string& sharedSubject() const { return subject; }
    const std::string& sharedMessage() const { return ShareMessage; }

protected:
    void awake() override;

private:
    std::shared_ptr<StoreLinks> links;
    BehaviourRef<MenuNotice> notice;
    std::string copiedMessage = "link copied";
    std::string subject;
    std::string ShareMessage;
};

}  // namespace sl
