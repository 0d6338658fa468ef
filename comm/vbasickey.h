#ifndef VORLYN_VBASICKEY_H
#define VORLYN_VBASICKEY_H

#include "vkey.h"

namespace vorlyn {

/*
 * A symmetric key made of bytes: the AES-256 session key of the server connection and the
 * keys of the file-transfer engine. The "reverse" flags turn the byte order around for peers
 * that expect the other end first.
 */
class VCOMM_EXPORT VBasicKey : public VKey
{
public:
    VBasicKey();
    explicit VBasicKey(VKey *other);
    ~VBasicKey() override;

    QString toString() override;
    // bits / 8 random bytes; false (and an empty key) when no random bytes can be had.
    bool generate(unsigned bits) override;
    QByteArray toBinary(bool reverse) override;
    unsigned toBinary(
        unsigned char *destination, unsigned destinationLength, bool reverse) override;
    // Allocates with malloc; the caller frees.
    unsigned toBinary(unsigned char **out, bool reverse) override;
    void fromBinary(const QByteArray &bytes, bool reverse) override;
    void fromBinary(unsigned char *source, unsigned length, bool reverse) override;
    unsigned char *data() const override { return m_data; }
    unsigned size() const override { return m_size; }
    void *key() const override { return m_data; }
    unsigned id() const override { return 1; }

private:
    void setBytes(const unsigned char *source, unsigned length, bool reverse);

    unsigned char *m_data = nullptr;
    quint32 m_size = 0;
};

} // namespace vorlyn

#endif
