#pragma once

#include "foundation/ListenerList.h"
#include "foundation/ReadWriteVariableType.h"

#include "platform/core/Color.h"

#include <memory>
#include <string>

class Defaults;

// A colour kept in the settings store in the 32-byte colour form. The value
// lives in the variable: it is read from the store once, at creation (data that
// is no colour leaves the initial colour), no default is registered and the key
// is not watched, so changes made by other code are seen only by a variable
// made afterwards. A write notifies the listeners first, then stores.
class ColorReadWriteDefaultVariable : public ReadWriteVariableType<Color> {
public:
    ColorReadWriteDefaultVariable(std::string storageKey, Color initialValue);
    ColorReadWriteDefaultVariable(std::string storageKey, Color initialValue, Defaults& store);

    static std::shared_ptr<ColorReadWriteDefaultVariable> create(std::string storageKey, Color initialValue);

    const std::string& storageKey() const { return m_storageKey; }

    void addHotListener(Listener<Color> listener) override;
    void addColdListener(Listener<Color> listener) override;

    Color value() const override { return privateValue(); }
    void setValue(Color value) override;

protected:
    virtual const Color& privateValue() const { return m_privateValue; }
    virtual void setPrivateValue(Color value) { m_privateValue = value; }

private:
    const std::string m_storageKey;
    Defaults& m_store;
    ListenerList<Color> m_changeListeners;
    Color m_privateValue;
};
