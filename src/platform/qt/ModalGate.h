#pragma once

#include "platform/core/ObserverList.h"

#include <functional>
#include <vector>

class QMenu;

// Open while no modal dialog or menu runs. Default-mode timers fire only while
// the gate is open; a nested modal session keeps it closed until the outermost
// one ends.
class ModalGate {
public:
    static ModalGate& shared();

    void enter();
    void leave();
    bool isOpen() const { return m_depth == 0; }
    int depth() const { return m_depth; }

    // Runs the work at once while the gate is open; otherwise on the first turn
    // of the event loop after the gate opens again, so that what follows the
    // modal session (the rest of a launch) runs first. Work that finds the gate
    // closed again by then waits for the next opening.
    void whenOpen(std::function<void()> work);

    // Told when the gate closes (false) and when it opens again (true): a
    // default-mode timer stops meanwhile instead of waking for nothing.
    using Listener = ObserverList<bool>::Observer;
    ObserverId addListener(Listener listener);
    void removeListener(ObserverId id);

    // Closes the gate while the menu is shown (aboutToShow → aboutToHide). A
    // menu that is not a visible widget a second after aboutToShow (drawn by
    // another process) opens the gate again.
    void watch(QMenu* menu);

    // Closes the gate for the lifetime of the object (around a modal exec()).
    class Scope {
    public:
        explicit Scope(ModalGate& gate = ModalGate::shared())
            : m_gate(gate) {
            m_gate.enter();
        }
        ~Scope() { m_gate.leave(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ModalGate& m_gate;
    };

private:
    void tell(bool open);

    int m_depth{0};
    std::vector<std::function<void()>> m_waiting;
    ObserverList<bool> m_listeners;
};
