/*
 * Looks up what the two collection indexes name, plus one menu list, and turns each thing not
 * found into a readable line. run() passes the main bundle through missingResources() and maps the
 * result to an exit code; failures go to stderr and the success line to stdout.
 */
#include "app/ResourceCheck.h"

#include "app/CollectionIndex.h"
#include "platform/core/Bundle.h"

#include <cstdio>

std::vector<std::string> ResourceCheck::missingResources(const Bundle& bundle) {
    std::vector<std::string> missing;
    const std::string where = " in " + bundle.resourcesPath();
    // An index that cannot be read counts as one missing item, because without it there are no
    // entry names to look up.
    if (auto stretches = CollectionIndex::read(bundle, "StretchCollectionManager")) {
        for (const std::string& entry : *stretches)
            if (!bundle.imagePath("home" + entry))
                missing.push_back("the stretch card home" + entry + where);
    } else {
        missing.push_back("the stretch collection index" + where);
    }
    if (auto tips = CollectionIndex::read(bundle, "TipCollectionManager")) {
        for (const std::string& entry : *tips)
            if (!bundle.pathForResource(entry, "html", "tips"))
                missing.push_back("the tip page tips/" + entry + ".html" + where);
    } else {
        missing.push_back("the tip collection index" + where);
    }
    // A list that is present but is not an array is reported just like an absent one.
    auto menuItems = bundle.propertyList("PreferencesMenuItems");
    if (!menuItems || menuItems->kind() != PropertyList::Kind::Array)
        missing.push_back("the preferences menu items" + where);
    return missing;
}

int ResourceCheck::run() {
    const Bundle& bundle = Bundle::main();
    const auto missing = missingResources(bundle);
    for (const std::string& line : missing)
        std::fprintf(stderr, "missing: %s\n", line.c_str());
    if (missing.empty())
        std::printf("resources found in %s\n", bundle.resourcesPath().c_str());
    return missing.empty() ? 0 : 1;
}
