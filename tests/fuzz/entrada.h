#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Reads a fuzz input from the front: small numbers for the configuration, then the rest as the
// bytes under test. An input that runs out gives zeros.
class Entrada
{
public:
    Entrada(const uint8_t *dados, size_t tamanho) : m_dados(dados), m_resto(tamanho) {}

    uint8_t byte()
    {
        if (m_resto == 0)
            return 0;
        --m_resto;
        return *m_dados++;
    }
    // A number from minimo to maximo (a span of at most 256).
    int inteiro(int minimo, int maximo) { return minimo + byte() % (maximo - minimo + 1); }
    QByteArray bytes(int minimo, int maximo)
    {
        QByteArray b;
        for (int n = inteiro(minimo, maximo); n > 0; --n)
            b.append(char(byte()));
        return b;
    }
    QByteArray resto()
    {
        const QByteArray b(reinterpret_cast<const char *>(m_dados), qsizetype(m_resto));
        m_dados += m_resto;
        m_resto = 0;
        return b;
    }

private:
    const uint8_t *m_dados;
    size_t m_resto;
};

// A fault the sanitizers cannot see: the fuzzer stops on it and keeps the input.
#define EXIGIR(condicao)                                                                                               \
    do {                                                                                                               \
        if (!(condicao)) {                                                                                             \
            fprintf(stderr, "fuzz check failed: %s\n", #condicao);                                                     \
            abort();                                                                                                   \
        }                                                                                                              \
    } while (0)
