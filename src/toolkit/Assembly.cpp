/*
 * Turns a directive tree into widgets and then runs the work queued for later phases. A TreeWalk
 * collects views, bindings and code blocks while it recurses, and its results move into the
 * Assembly. From there prepare, activate and finalize each call the phase before them, so calling
 * finalize alone runs everything in order. Views are held through QPointer, so widgets destroyed
 * elsewhere turn null and are skipped or reported instead of being used.
 */
#include "toolkit/Assembly.h"

#include "toolkit/ContainerCreatingBuildDirective.h"
#include "toolkit/LayoutTagManager.h"
#include "toolkit/LeafCreatingBuildDirective.h"
#include "toolkit/ViewHierarchy.h"

#include "platform/core/Log.h"

namespace {

// The state of one walk over a directive tree.
struct TreeWalk {
    std::vector<QWidget*> topLevelViews;
    std::vector<QWidget*> ownedViews;
    std::map<LayoutTag, std::shared_ptr<Binding>> bindingsByTag;
    Assembly::BindingsByView bindingsByView;
    std::vector<CodeBlock> codeBlocks;
    QWidget* root = nullptr;

    void buildAll(const BuildDirectiveList& directives, QWidget* container) {
        for (const BuildDirectivePointer& directive : directives)
            build(*directive, container);
    }

    void build(const BuildDirective& directive, QWidget* container) {
        const std::vector<DecoratorPointer> ownDecorators = directive.ownDecorators();
        const auto* containerDirective = dynamic_cast<const ContainerCreatingBuildDirective*>(&directive);
        BuiltView built;
        if (containerDirective)
            built = containerDirective->buildContainer();
        else if (const auto* leaf = dynamic_cast<const LeafCreatingBuildDirective*>(&directive))
            built = leaf->buildLeaf();
        else
            fatal("build directive is neither a container nor a leaf");

        if (built.view) {
            if (container)
                addSubview(container, built.view);
            // A container without a view passes its own container on, so its children can be
            // top-level too. With no parent given, root is null and matches the null container at
            // the top.
            if (container == root)
                topLevelViews.push_back(built.view);
            // With a parent given, container is never null and nothing is owned. A directive that
            // merely hands over an existing view leaves ownership with its maker.
            if (!container && directive.createsItsView())
                ownedViews.push_back(built.view);
            for (const LayoutTagPointer& tag : directive.tags)
                LayoutTagManager::shared().registerView(built.view, tag);
        }
        if (built.binding) {
            if (built.view)
                bindingsByView.emplace_back(built.view, built.binding);
            // When several directives share a tag, the binding built last replaces the earlier
            // ones.
            for (const LayoutTagPointer& tag : directive.tags)
                bindingsByTag[*tag] = built.binding;
        }

        if (containerDirective && containerDirective->buildDirectives)
            buildAll(containerDirective->buildDirectives(), built.view ? built.view : container);

        // The directive's own decorators run before those added to it, and they run even when no
        // view was built, so a decorator must cope with a null view. The assembly argument is null
        // because the assembly is made only after the walk.
        for (const auto* list : {&ownDecorators, &directive.decorators}) {
            for (const DecoratorPointer& decorator : *list)
                decorator->apply(built.view, built.binding, nullptr, CodeExecutionPhase::buildAndLayout,
                                 codeBlocks);
        }
    }
};

} // namespace

Assembly::Assembly(std::vector<QWidget*> views, std::map<LayoutTag, std::shared_ptr<Binding>> bindingsByTag,
                   BindingsByView bindingsByView, std::vector<std::shared_ptr<Unbindable>> unbindables,
                   std::vector<CodeBlock> codeBlocks)
    : unbindables(std::move(unbindables))
    , m_bindingsByTag(std::move(bindingsByTag))
    , m_bindingsByView(std::move(bindingsByView))
    , m_codeBlocks(std::move(codeBlocks)) {
    for (QWidget* view : views)
        m_views.emplace_back(view);
}

// A view that has gained a parent since the build is left for that parent to delete. One already
// destroyed reads as null.
Assembly::~Assembly() {
    for (const QPointer<QWidget>& view : m_ownedViews)
        if (view && !view->parentWidget())
            delete view.data();
}

std::unique_ptr<Assembly> Assembly::build(const BuildDirectiveList& directives, QWidget* parent) {
    TreeWalk walk;
    walk.root = parent;
    walk.buildAll(directives, parent);
    auto assembly = std::make_unique<Assembly>(
        std::move(walk.topLevelViews), std::move(walk.bindingsByTag), std::move(walk.bindingsByView),
        std::vector<std::shared_ptr<Unbindable>>{}, std::move(walk.codeBlocks));
    for (QWidget* view : walk.ownedViews)
        assembly->m_ownedViews.emplace_back(view);
    return assembly;
}

QWidget& Assembly::first() const {
    if (m_views.empty() || !m_views.front())
        fatal("assembly has no views");
    return *m_views.front();
}

QWidget& Assembly::operator[](const LayoutTagPointer& tag) const {
    const LayoutTagManager& manager = LayoutTagManager::shared();
    for (const QPointer<QWidget>& view : m_views) {
        if (!view)
            continue;
        if (const auto tags = manager.layoutTags(view)) {
            for (const LayoutTagPointer& own : *tags)
                if (*own == *tag)
                    return *view;
        }
        if (QWidget* below = manager.firstViewWithTag(view, tag))
            return *below;
    }
    fatal("assembly subscript can't find tag: " + tag->description());
}

// Blocks run in the order they were queued, and those without a view are passed over.
void Assembly::runBlocks(CodeExecutionPhase phase) {
    for (const CodeBlock& block : m_codeBlocks)
        if (block.phase == phase && block.view)
            block.executable->execute(*block.view, block.binding.get(), this);
}

Assembly& Assembly::prepare() {
    if (currentPhase != CodeExecutionPhase::buildAndLayout)
        return *this;
    // The phase changes before the blocks run, so a block that calls prepare() on this assembly
    // returns at once instead of running them again.
    currentPhase = CodeExecutionPhase::prepare;
    runBlocks(CodeExecutionPhase::prepare);
    return *this;
}

Assembly& Assembly::activate() {
    prepare();
    // Bindings are activated once: a second activation would add every
    // listener again and list every unbindable twice.
    if (m_activated)
        return *this;
    m_activated = true;
    for (const auto& [view, binding] : m_bindingsByView) {
        binding->activate();
        // Only bindings that are also Unbindable are kept for unbind().
        if (auto unbindable = std::dynamic_pointer_cast<Unbindable>(binding))
            unbindables.push_back(std::move(unbindable));
    }
    // currentPhase stays at prepare here; m_activated alone records the activation, and finalize()
    // relies on finding prepare.
    runBlocks(CodeExecutionPhase::activate);
    return *this;
}

Assembly& Assembly::finalize() {
    activate();
    // After a first finalize the phase is finalize, so a second call stops here.
    if (currentPhase != CodeExecutionPhase::prepare)
        return *this;
    currentPhase = CodeExecutionPhase::finalize;
    runBlocks(CodeExecutionPhase::finalize);
    return *this;
}

void Assembly::unbind() {
    for (const std::shared_ptr<Unbindable>& unbindable : unbindables)
        unbindable->unbind();
}

Assembly& Assembly::verify(BricksLayoutValidator::Phase) {
    return *this;
}
