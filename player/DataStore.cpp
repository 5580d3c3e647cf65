#include "player/DataStore.h"

#include <set>

#include "engine/Platform.h"
#include "engine/backend/BrowserPlatform.h"
#include "player/DS_Android.h"
#include "player/DS_WebGL.h"
#include "shell/MyLog.h"

using Framework::DebugColorType;
using Framework::MyLog;

IDataStore& DataStore::Backend() {
    if (!dsImpl) {
        // In a web page the saves go to the browser's store after every write.
        std::unique_ptr<FileDataStore> store;
        if constexpr (engine::browser::kInPage)
            store = std::make_unique<DS_WebGL>(engine::Platform::PersistentDataPath());
        else
            store = std::make_unique<DS_Android>(engine::Platform::PersistentDataPath());
        // The game's saves come in the middle of play: their disk work stays off the frame. A build
        // without threads writes in place.
        if constexpr (engine::browser::kHasThreads) store->SetBackgroundWrites(true);
        dsImpl = std::move(store);
    }
    return *dsImpl;
}

void DataStore::SetDataStore(std::unique_ptr<IDataStore> impl) {
    dsImpl = std::move(impl);
}

void DataStore::Flush() {
    if (dsImpl) dsImpl->Flush();
}

bool DataStore::IsFileExist(const std::string& key) {
    return Backend().IsFileExist(key);
}

std::vector<std::string> DataStore::UnsavedKeys() {
    std::set<std::string> keys;
    for (const auto& [key, ok] : _lastWriteOk) {
        if (!ok) keys.insert(key);
    }
    // A background write reports success when it is handed over; its outcome comes from the writer.
    if (dsImpl) {
        for (const std::string& key : dsImpl->FailedWrites()) {
            if (_lastWriteOk.contains(key)) keys.insert(key);
        }
    }
    return {keys.begin(), keys.end()};
}

void DataStore::ForgetWriteResults() {
    _lastWriteOk.clear();
}

bool DataStore::WriteText(const std::string& key, std::string_view json, std::string_view typeName) {
    const bool written = Backend().Write(key, json);
    _lastWriteOk[key] = written;
    if (!written) return false;
    MyLog::LogColor("Write Json is Done key:" + key + " value:" + std::string(typeName),
                    DebugColorType::Pink);
    return true;
}

void DataStore::ReportUnparsable(const std::string& key, const std::string& message) {
    MyLog::LogError("Json Deserialization exception:" + message);
    Backend().MoveAside(key, "its JSON text does not fit the record");
}
