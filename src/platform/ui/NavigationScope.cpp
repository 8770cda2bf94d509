/*
 * Keeps one process-wide list of enabled scopes; enabling appends and disabling erases, so a scope
 * enabled again moves to the end.
 */
#include "platform/ui/NavigationScope.h"

#include <algorithm>

std::vector<NavigationScope*>& NavigationScope::List() {
    static std::vector<NavigationScope*> scopes;
    return scopes;
}

const std::vector<NavigationScope*>& NavigationScope::Enabled() {
    return List();
}

void NavigationScope::OnEnable() {
    List().push_back(this);
}

void NavigationScope::OnDisable() {
    std::erase(List(), this);
}
