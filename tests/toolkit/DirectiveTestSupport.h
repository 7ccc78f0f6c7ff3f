#pragma once

// Small directives and bindings for the tests of the declarative layer.

#include "toolkit/TypedBuildDirective.h"
#include "toolkit/Unbindable.h"

#include <QWidget>

#include <string>
#include <vector>

// Records what happened, in order, across bindings and code blocks.
inline std::vector<std::string>& journal() {
    static std::vector<std::string> entries;
    return entries;
}

class ProbeBinding : public Binding, public Unbindable {
public:
    explicit ProbeBinding(std::string name)
        : name(std::move(name)) {}
    ProbeBinding& activate() override {
        journal().push_back("activate " + name);
        return *this;
    }
    void unbind() override { journal().push_back("unbind " + name); }
    std::string name;
};

// A leaf that builds a plain widget named `name`, bound by a ProbeBinding when `bound`.
class ProbeLeaf : public TypedBuildDirective<ProbeLeaf, LeafCreatingBuildDirective, QWidget, ProbeBinding> {
public:
    explicit ProbeLeaf(std::string name, bool bound = false)
        : name(std::move(name))
        , bound(bound) {}
    BuiltView buildLeaf() const override {
        auto* view = new QWidget;
        view->setObjectName(QString::fromStdString(name));
        return {bound ? std::make_shared<ProbeBinding>(name) : nullptr, view};
    }
    std::string name;
    bool bound = false;
};

// A container that builds a plain widget named `name`.
class ProbeContainer : public TypedBuildDirective<ProbeContainer, ContainerCreatingBuildDirective, QWidget> {
public:
    template<class... Components>
    explicit ProbeContainer(std::string name, const Components&... children)
        : name(std::move(name)) {
        setChildren(children...);
    }
    BuiltView buildContainer() const override {
        auto* view = new QWidget;
        view->setObjectName(QString::fromStdString(name));
        return {nullptr, view};
    }
    std::string name;
};

inline std::string nameOf(const QWidget* view) {
    return view ? view->objectName().toStdString() : "";
}
