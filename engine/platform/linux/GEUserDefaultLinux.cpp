#include "engine/platform/GELog.h"
#include "engine/platform/GEUserDefault.h"

#include "engine/platform/linux/AtomicFileWriter.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/platform/GEFileUtils.h"

namespace engine {

namespace {

std::string s_filePath;
bool s_pathBuilt = false;
xmlDoc* s_document = nullptr;
GEUserDefault* s_instance = nullptr;
// Values set since the last write.
bool s_changed = false;
// A store that cannot be saved says so once per run, not at every flush.
bool s_refusalLogged = false;

const xmlChar* xmlText(const char* text) {
    return reinterpret_cast<const xmlChar*>(text);
}

void logError(const char* what, const std::string& detail) {
    GELog("UserDefault: %s%s", what, detail.c_str());
}

// The element of a key among the root's children (elements only, so blank
// text between elements never matches a key).
xmlNode* getXMLNodeForKey(const char* key, xmlNode** root) {
    if (key == nullptr || s_document == nullptr) {
        return nullptr;
    }
    xmlNode* top = xmlDocGetRootElement(s_document);
    if (root != nullptr) {
        *root = top;
    }
    if (top == nullptr) {
        return nullptr;
    }
    for (xmlNode* child = top->children; child != nullptr; child = child->next) {
        if (child->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(child->name), key) == 0) {
            return child;
        }
    }
    return nullptr;
}

// The element's own text. Entity references are left out: the store never
// writes them and expanding them would let a crafted file blow up in memory.
std::string textOf(const xmlNode* node) {
    std::string text;
    for (const xmlNode* child = node->children; child != nullptr; child = child->next) {
        if ((child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) && child->content != nullptr) {
            text += reinterpret_cast<const char*>(child->content);
        }
    }
    return text;
}

bool isValidKey(const char* key) {
    return xmlValidateNCName(xmlText(key), 0) == 0;
}

// Valid UTF-8 made only of characters XML 1.0 can carry.
bool isValidValue(const std::string& value) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(value.data());
    std::size_t i = 0;
    const std::size_t size = value.size();
    while (i < size) {
        unsigned char lead = bytes[i];
        unsigned int codePoint = 0;
        std::size_t extra = 0;
        if (lead < 0x80) {
            codePoint = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            codePoint = lead & 0x1F;
            extra = 1;
        } else if ((lead & 0xF0) == 0xE0) {
            codePoint = lead & 0x0F;
            extra = 2;
        } else if ((lead & 0xF8) == 0xF0) {
            codePoint = lead & 0x07;
            extra = 3;
        } else {
            return false;
        }
        for (std::size_t k = 1; k <= extra; ++k) {
            if (i + k >= size || (bytes[i + k] & 0xC0) != 0x80) {
                return false;
            }
            codePoint = (codePoint << 6) | (bytes[i + k] & 0x3F);
        }
        static constexpr unsigned int kSmallest[] = {0, 0x80, 0x800, 0x10000};
        if (codePoint < kSmallest[extra]) {
            return false;  // overlong form
        }
        const bool allowed = codePoint == 0x9 || codePoint == 0xA || codePoint == 0xD ||
                             (codePoint >= 0x20 && codePoint <= 0xD7FF) ||
                             (codePoint >= 0xE000 && codePoint <= 0xFFFD) ||
                             (codePoint >= 0x10000 && codePoint <= 0x10FFFF);
        if (!allowed) {
            return false;
        }
        i += extra + 1;
    }
    return true;
}

// Writes the document beside the target and renames it over the target, so a
// crash mid-write leaves the old file or the new one, never a broken one.
bool saveDocument(xmlDoc* document, const std::string& path) {
    xmlChar* text = nullptr;
    int size = 0;
    xmlDocDumpMemoryEnc(document, &text, &size, "UTF-8");
    std::unique_ptr<xmlChar, void (*)(void*)> owned(text, [](void* memory) { xmlFree(memory); });
    if (text == nullptr || size <= 0) {
        logError("cannot serialise the store for ", path);
        return false;
    }
    if (!AtomicFileWriter::write(path.c_str(), text, static_cast<std::size_t>(size))) {
        logError("cannot write ", path);
        return false;
    }
    return true;
}

// The store's file parsed, salvaging what a damaged file still holds; null
// when it holds no root element at all. *damaged tells whether repairs were made.
xmlDoc* readDocument(const std::string& path, bool* damaged) {
    *damaged = false;
    std::unique_ptr<xmlParserCtxt, void (*)(xmlParserCtxt*)> context(xmlNewParserCtxt(), &xmlFreeParserCtxt);
    if (!context) {
        return nullptr;
    }
    // The encoding comes from a byte-order mark or the declaration (UTF-8
    // without either); never reach the network.
    const int options = XML_PARSE_RECOVER | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    xmlDoc* document = xmlCtxtReadFile(context.get(), path.c_str(), nullptr, options);
    if (document != nullptr && xmlDocGetRootElement(document) == nullptr) {
        xmlFreeDoc(document);
        document = nullptr;
    }
    *damaged = document != nullptr && context->wellFormed == 0;
    return document;
}

std::string fileBytes(const std::string& path) {
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> data(GEFileUtils::sharedFileUtils()->getFileData(path.c_str(), "rb", &size));
    return data ? std::string(reinterpret_cast<const char*>(data.get()), size) : std::string();
}

}  // namespace

GEUserDefault* GEUserDefault::sharedUserDefault() {
    // Only a store that is not there at all is made anew: one that is there but
    // cannot be opened is set aside below, never written over.
    if (!isXMLFileExist()) {
        createXMLFile();
    }
    if (s_instance == nullptr) {
        s_instance = new GEUserDefault();
        s_changed = false;
        s_refusalLogged = false;
        bool damaged = false;
        s_document = readDocument(s_filePath, &damaged);
        if (s_document == nullptr) {
            // Nothing could be read: keep that file under a name of its own and start afresh.
            const std::string aside = GEFileUtils::sharedFileUtils()->moveAside(s_filePath, "unreadable");
            if (!aside.empty() && createXMLFile()) {
                s_document = readDocument(s_filePath, &damaged);
            }
            if (s_document == nullptr) {
                s_refusalLogged = true;
                logError("cannot read ", s_filePath + "; values will not be kept this run");
            } else {
                logError("cannot read ", s_filePath + "; it is kept as " + aside + " and an empty store starts");
            }
        } else if (damaged) {
            // The next flush writes the repaired store over it: its bytes are kept first.
            const std::string aside =
                GEFileUtils::sharedFileUtils()->copyAside(s_filePath, "damaged", fileBytes(s_filePath));
            logError("damaged file, keeping what could be read: ",
                     s_filePath + (aside.empty() ? "" : "; the original is kept as " + aside));
            // The repaired store is written at the next chance, so the original is kept once.
            s_changed = !aside.empty();
        }
    }
    return s_instance;
}

void GEUserDefault::purgeSharedUserDefault() {
    if (s_instance == nullptr) {
        return;
    }
    // Another process may have written the same store since: what did not
    // change here is not written back over it.
    if (s_changed) {
        s_instance->flush();
    }
    xmlFreeDoc(s_document);
    s_document = nullptr;
    delete s_instance;
    s_instance = nullptr;
    // The next store looks the writable directory up again.
    s_pathBuilt = false;
}

const std::string& GEUserDefault::getXMLFilePath() {
    initXMLFilePath();
    return s_filePath;
}

bool GEUserDefault::isXMLFileExist() {
    initXMLFilePath();
    // Anything at all at the path, even what cannot be opened: opening would
    // take a store that cannot be read for a missing one.
    struct stat status {};
    return ::lstat(s_filePath.c_str(), &status) == 0;
}

void GEUserDefault::initXMLFilePath() {
    if (!s_pathBuilt) {
        s_filePath = GEFileUtils::sharedFileUtils()->getWritablePath() + kFileName;
        s_pathBuilt = true;
    }
}

bool GEUserDefault::createXMLFile() {
    std::unique_ptr<xmlDoc, void (*)(xmlDoc*)> document(xmlNewDoc(xmlText("1.0")), &xmlFreeDoc);
    if (!document) {
        return false;
    }
    xmlNode* root = xmlNewNode(nullptr, xmlText(kRootName));
    if (root == nullptr) {
        return false;
    }
    xmlDocSetRootElement(document.get(), root);
    return saveDocument(document.get(), s_filePath);
}

bool GEUserDefault::getBoolForKey(const char* key, bool defaultValue) {
    xmlNode* node = getXMLNodeForKey(key, nullptr);
    return node == nullptr ? defaultValue : textOf(node) == "true";
}

int GEUserDefault::getIntegerForKey(const char* key, int defaultValue) {
    xmlNode* node = getXMLNodeForKey(key, nullptr);
    return node == nullptr ? defaultValue : std::atoi(textOf(node).c_str());
}

double GEUserDefault::getDoubleForKey(const char* key, double defaultValue) {
    xmlNode* node = getXMLNodeForKey(key, nullptr);
    return node == nullptr ? defaultValue : std::atof(textOf(node).c_str());
}

std::string GEUserDefault::getStringForKey(const char* key, const std::string& defaultValue) {
    xmlNode* node = getXMLNodeForKey(key, nullptr);
    return node == nullptr ? defaultValue : textOf(node);
}

void GEUserDefault::setBoolForKey(const char* key, bool value) {
    setStringForKey(key, value ? "true" : "false");
}

void GEUserDefault::setIntegerForKey(const char* key, int value) {
    if (key != nullptr) {
        setValueForKey(key, std::to_string(value));
    }
}

void GEUserDefault::setDoubleForKey(const char* key, double value) {
    if (key == nullptr) {
        return;
    }
    // Room for "%f" of the largest double (309 digits and six decimals).
    char buffer[400] = {};
    std::snprintf(buffer, sizeof buffer, "%f", value);
    setValueForKey(key, buffer);
}

void GEUserDefault::setStringForKey(const char* key, const std::string& value) {
    if (key != nullptr) {
        setValueForKey(key, value);
    }
}

void GEUserDefault::setValueForKey(const char* key, const std::string& value) {
    if (key == nullptr) {
        return;
    }
    if (!isValidKey(key)) {
        logError("refused a key that is not an XML element name: ", std::string("'") + key + "'");
        return;
    }
    if (!isValidValue(value)) {
        logError("refused a value that XML cannot hold (invalid UTF-8 or control characters) for the key ", key);
        return;
    }
    xmlNode* root = nullptr;
    xmlNode* node = getXMLNodeForKey(key, &root);
    if (node != nullptr) {
        if (textOf(node) == value) {
            return;
        }
        s_changed = true;
        // Replaced with a literal text node, so "&" and "<" are stored as typed.
        xmlNodeSetContent(node, nullptr);
        xmlAddChild(node, xmlNewText(xmlText(value.c_str())));
        return;
    }
    if (root == nullptr) {
        return;
    }
    s_changed = true;
    xmlNode* element = xmlNewNode(nullptr, xmlText(key));
    xmlAddChild(element, xmlNewText(xmlText(value.c_str())));
    xmlAddChild(root, element);
}

bool GEUserDefault::flush() {
    if (s_document == nullptr) {
        if (!s_refusalLogged) {
            s_refusalLogged = true;
            logError("nothing written: the store could not be read at start-up from ", s_filePath);
        }
        return false;
    }
    sharedUserDefault();
    if (!saveDocument(s_document, s_filePath)) {
        return false;
    }
    s_changed = false;
    return true;
}

}  // namespace engine
