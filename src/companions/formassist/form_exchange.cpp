/*
 * Carries a form's fields to its script and back through one registry string value for each
 * direction. Each call opens the store and the key for itself, so no handle outlives it.
 */
#include "formassist/form_exchange.h"

#include "platform/registry.h"

namespace companions {

std::string FormKeyPath(const std::string& registryKey, const std::string& programName) {
    return (registryKey.empty() ? std::string(kDefaultRegistryKey) : registryKey) + "\\" + programName;
}

void WriteFormValue(const std::string& keyPath, const char* valueName, const std::string& text) {
    try {
        // The final true, here and for the key, lets a write create what is missing; the read
        // passes false.
        platform::RegistryStore store(platform::RegistryStorePath(), true);
        platform::RegistryKey key(store, platform::RegistryRoot::LocalMachine, keyPath, true);
        key.SetValue(valueName, platform::REG_SZ, text);
    } catch (const platform::EzRegistryException&) {
    }
}

std::string ReadFormValue(const std::string& keyPath, const char* valueName) {
    try {
        platform::RegistryStore store(platform::RegistryStorePath(), false);
        platform::RegistryKey key(store, platform::RegistryRoot::LocalMachine, keyPath, false);
        return platform::ReadRegistryVariable(key, valueName).data;
    } catch (const platform::EzRegistryException&) {
        // DecodeRequest ignores an empty text, so a failed read leaves the inputs alone.
        return {};
    }
}

}  // namespace companions
