#pragma once

#include <string>
#include <vector>

#include "flow/ProfileKeys.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"
#include "platform/ui/UiText.hpp"

namespace sl {

/// A control of the settings panel bound to one choice setting of the profile ("Difficulty"): a
/// button whose `label` shows the stored choice by its name in `choices`; each press stores the
/// next choice, after the last the first. It shows what the profile holds whenever its panel opens.
class ChoiceSetting final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "ChoiceSetting";
    static void describe(ClassBuilder<ChoiceSetting>& c);

    /// Stores the choice after the stored one, or the first after the last (the button's click).
    void Next();

protected:
    void onEnable() override;

private:
    void show();

    const profile::ChoiceKey* setting = nullptr;
    BehaviourRef<UiText> label;
    /// The choices' names, in the order of their stored numbers.
    std::vector<std::string> choices;
};

}  // namespace sl
