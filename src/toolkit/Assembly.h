#pragma once

#include "toolkit/BricksLayoutValidator.h"
#include "toolkit/BuildDirective.h"
#include "toolkit/CodeBlock.h"
#include "toolkit/CodeExecutionPhase.h"
#include "toolkit/LayoutTag.h"
#include "toolkit/Unbindable.h"

#include "platform/core/Log.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

// What building a tree of directives leaves behind: the top-level views, the
// bindings built with them, the code blocks decorators queued for later, and
// the unbindable results of activating the bindings. It drives the later
// phases (prepare, activate, finalize, each once), finds views by tag and
// undoes the bindings.
//
// The top-level views that Assembly::build created without a parent widget
// belong to the assembly and are deleted with it (unless given a parent
// since); all other views belong to their parents or their makers.
class Assembly {
public:
    using BindingsByView = std::vector<std::pair<QPointer<QWidget>, std::shared_ptr<Binding>>>;

    Assembly(std::vector<QWidget*> views, std::map<LayoutTag, std::shared_ptr<Binding>> bindingsByTag,
             BindingsByView bindingsByView, std::vector<std::shared_ptr<Unbindable>> unbindables,
             std::vector<CodeBlock> codeBlocks);
    ~Assembly();
    Assembly(const Assembly&) = delete;
    Assembly& operator=(const Assembly&) = delete;

    // Builds the tree: each directive's view is created, added to the view of
    // the nearest enclosing container that has one (or, at the top, to
    // `parent` when given), registered under its tags, and then decorated
    // (buildAndLayout phase). A container's own decorators are applied after
    // its children are built, so the blocks of children queue before the
    // blocks of their container (a grid's rows install before the grid).
    static std::unique_ptr<Assembly> build(const BuildDirectiveList& directives, QWidget* parent = nullptr);

    const std::vector<QPointer<QWidget>>& views() const { return m_views; }
    const std::map<LayoutTag, std::shared_ptr<Binding>>& bindingsByTag() const { return m_bindingsByTag; }
    const BindingsByView& bindingsByView() const { return m_bindingsByView; }
    std::vector<std::shared_ptr<Unbindable>> unbindables;
    const std::vector<CodeBlock>& codeBlocks() const { return m_codeBlocks; }
    CodeExecutionPhase currentPhase = CodeExecutionPhase::buildAndLayout;

    // The first top-level view; stops the program when there is none.
    QWidget& first() const;
    // The view carrying the tag: each top-level view in order, first by its
    // own tags (equal descriptions), then the first view below it carrying the
    // very tag. Stops the program when none does.
    QWidget& operator[](const LayoutTagPointer& tag) const;
    // The view with the tag, which must be a T; runs body with it.
    template<class T>
    T& proxy(const LayoutTagPointer& tag, const std::function<void(T&)>& body) const {
        T* typed = dynamic_cast<T*>(&(*this)[tag]);
        if (!typed)
            fatal("assembly proxy found a view of another class for tag: " + tag->description());
        body(*typed);
        return *typed;
    }

    // Runs the prepare blocks (once, from buildAndLayout).
    Assembly& prepare();
    // prepare(), then activates every binding and runs the activate blocks,
    // both once; unbindable results are kept in `unbindables`.
    Assembly& activate();
    // activate(), then runs the finalize blocks (once, from prepare).
    Assembly& finalize();
    // unbind() on every unbindable, in order; the list stays.
    void unbind();
    // Answers the assembly itself.
    Assembly& verify(BricksLayoutValidator::Phase phase);

private:
    void runBlocks(CodeExecutionPhase phase);

    std::vector<QPointer<QWidget>> m_views;
    std::map<LayoutTag, std::shared_ptr<Binding>> m_bindingsByTag;
    BindingsByView m_bindingsByView;
    std::vector<CodeBlock> m_codeBlocks;
    std::vector<QPointer<QWidget>> m_ownedViews;
    bool m_activated = false;
};
