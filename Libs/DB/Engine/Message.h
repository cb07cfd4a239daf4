#pragma once

#include "DB/Engine/Status.h"

namespace DB {

/// The connection and transaction through which the blobs of a message are read and written.
struct CBlobAccess {
    CStatus& Status;
    Firebird::IAttachment* Attachment;
    Firebird::ITransaction* Transaction;
};

/// Where the values of a row, or a statement's parameters, stand in the client's buffer, and their conversion.
class CMessageFormat {
public:
    /// Takes over the reference.
    CMessageFormat(CStatus& status, Firebird::IMessageMetadata* metadata);

    Firebird::IMessageMetadata* Metadata() const { return fMetadata.get(); }
    unsigned Length() const { return fLength; }
    const std::vector<CColumn>& Columns() const { return fColumns; }
    int Count() const { return int(fSlots.size()); }
    bool IsBlob(int index) const { return fSlots[index].Type == SQL_BLOB; }

    /// Of anything but a blob.
    Variant Read(const char* message, int index) const;
    Variant ReadBlob(const char* message, int index, const CBlobAccess& blobs) const;
    /// The value must fit; see `WiderTypeFor`.
    void Write(char* message, int index, const Variant& value, const CBlobAccess& blobs) const;

    /// The SQL type that a parameter needs for a value that is too long or too large for it; empty when it fits.
    QString WiderTypeFor(int index, const Variant& value) const;

private:
    struct CSlot {
        unsigned Type;
        int Scale;
        unsigned Length;
        unsigned Offset;
        unsigned NullOffset;
        /// Of a text or blob: bytes, not characters.
        bool IsBinary;
    };

    static EFieldType FieldTypeOf(const CSlot& slot);
    static void WriteText(char* data, const CSlot& slot, const Variant& value);

    GRef<Firebird::IMessageMetadata> fMetadata;
    unsigned fLength;
    std::vector<CSlot> fSlots;
    std::vector<CColumn> fColumns;
};

} // namespace DB
