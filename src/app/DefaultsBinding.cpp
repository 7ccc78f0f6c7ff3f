/*
 * Each constructor stores in m_show how to display the key, connects the control's edit signal to
 * a write of the key, and ends in observe, which registers for changes and shows the first value.
 * Observer calls and refresh both go through m_show, which blocks the control's signals so that
 * displaying a value never writes it back.
 */
#include "app/DefaultsBinding.h"

#include "platform/core/Defaults.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>
#include <QSpinBox>

DefaultsBinding::DefaultsBinding(Defaults& defaults, std::string key, QCheckBox* checkBox)
    : m_defaults(defaults)
    , m_key(std::move(key)) {
    m_show = [this, checkBox] {
        QSignalBlocker block(checkBox);
        checkBox->setChecked(m_defaults.boolean(m_key));
    };
    // Integer keys used as switches ("activateAdaptationMode") keep their kind.
    QObject::connect(checkBox, &QCheckBox::toggled, checkBox, [this](bool on) {
        // The kind is looked up at each toggle, so an integer key gets 1 or 0 and other keys a
        // boolean.
        if (m_defaults.object(m_key).kind() == PropertyList::Kind::Integer)
            m_defaults.setInteger(m_key, on ? 1 : 0);
        else
            m_defaults.setBool(m_key, on);
    });
    observe();
}

DefaultsBinding::DefaultsBinding(Defaults& defaults, std::string key, QComboBox* comboBox)
    : m_defaults(defaults)
    , m_key(std::move(key)) {
    m_show = [this, comboBox] {
        QSignalBlocker block(comboBox);
        int64_t value = m_defaults.integer(m_key);
        // A value without an item clears the selection: with 3 items, 2 selects the last one,
        // while 3 or -1 gives index -1.
        comboBox->setCurrentIndex(value >= 0 && value < comboBox->count() ? static_cast<int>(value) : -1);
    };
    // The activated signal comes only from a user's choice, not from setCurrentIndex.
    QObject::connect(comboBox, &QComboBox::activated, comboBox,
                     [this](int index) { m_defaults.setInteger(m_key, index); });
    observe();
}

DefaultsBinding::DefaultsBinding(Defaults& defaults, std::string key, QSpinBox* spinBox)
    : m_defaults(defaults)
    , m_key(std::move(key)) {
    // Without this, typing 120 would write 1, 12 and 120 in turn; now the key is written once the
    // entry is finished.
    spinBox->setKeyboardTracking(false);
    m_show = [this, spinBox] {
        QSignalBlocker block(spinBox);
        // The spin box clamps to its range; as signals are blocked, the clamped number isn't
        // written to the key.
        spinBox->setValue(static_cast<int>(m_defaults.integer(m_key)));
    };
    QObject::connect(spinBox, &QSpinBox::valueChanged, spinBox,
                     [this](int value) { m_defaults.setInteger(m_key, value); });
    observe();
}

DefaultsBinding::~DefaultsBinding() {
    // The observer's callback captures this, so it must not outlive the binding.
    m_defaults.removeObserver(m_observer);
}

void DefaultsBinding::refresh() {
    m_show();
}

void DefaultsBinding::observe() {
    m_observer = m_defaults.observe(m_key, [this] { m_show(); });
    m_show();
}
