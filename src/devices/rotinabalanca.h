#pragma once

#include <QString>
#include <QStringView>
#include <QVariant>
#include <QtGlobal>

#include <optional>

struct TParametrizacaoPeriferico;

// A number as the station reads it: optional sign, digits with at most one "." and an optional
// exponent, blanks only before and after, no thousands separators. False leaves `valor` as it was.
bool lerNumeroBalanca(QStringView texto, double &valor);

// The generic scale message parser: the weight field and the stability character sit at
// positions configured per scale item. One instance per screen; its state (previous weight,
// repeat counter) carries from message to message and survives a new configuration.
//
// Weights are doubles throughout: repeats are detected by exact equality, so the width must not
// change between the stored and the freshly parsed weight.
class TBalanca
{
public:
    qint16 FPosicaoInicioPeso = 0;
    qint16 FTamanhoPeso = 0;
    qint16 FCasasDecimaisPeso = 0;
    qint16 FPosicaoCaracterEstabilizacao = 0;
    QString FCaracterPesoEstavel;
    qint16 FUtilizaEstabilizacaoBalanca = 0; // 1 by character, 0 by repeats, other = never stable
    qint16 FQuantidadeVerificacoesPeso = 0;
    bool FUtilizaProtocoloPrt1 = false; // request protocol: every weight is stable

    double FPeso = 0;
    bool FPesoEstavel = false;
    // The last message's field held a weight. When it did not (a motion or overload code, a
    // sign, nothing at all) FPeso repeats the previous weight, which is no weight of this
    // message: such a message must never be offered or recorded. FCampoPeso keeps the field
    // as the scale sent it, to show what the scale said instead.
    bool FPesoLido = false;
    QString FCampoPeso;
    double FPesoAnterior = 0;
    bool FPesoEstavelAnterior = false;
    qint32 QuantidadeVezesPesoVerificado = 0;

    // Takes the positions and the stability rule of the scale item (the station's
    // configurarBalancaGenerica). The state fields are kept.
    void configurar(const TParametrizacaoPeriferico &parametro);

    // A message that is not text (an empty variant, a number) keeps the previous result.
    void processarString(const QVariant &mensagem);
    void processarString(QStringView mensagem);

private:
    std::optional<double> pesoDoCampo(QStringView campo) const;
};

// Parameters of the fixed reading: the station row of the scale parameters, without item
// overrides, and the order list's number of decimals (2 when unknown).
struct ParametrosLeituraFixa
{
    int inicioString = 0; // character code of the frame start
    int fimString = 0;    // character code of the frame end
    int posicoesEstab = 0;
    int posicoesPeso = 0;
    int tamanhoString = 0;
    QString balanca; // model name, compared exactly: "TOLEDO", "LIDER", "DIGITRON"
    QString caracterEstab;
    int numeroDecimais = 2;
};

// One message cut by the fixed reading of its model.
struct QuadroFixo
{
    bool aceito = false;   // the frame was located; otherwise the message is ignored
    QString caracterEstab; // the model's stability character (may be empty)
    QString carga;         // the model's payload
    QString textoPeso;     // the model's weight text, before trimming
    bool temPeso = false;  // the trimmed weight text is a number
    double peso = 0;       // that number / 10^numeroDecimais
    bool estavel = false;  // caracterEstab equals the configured stable character
};

QuadroFixo lerQuadroFixo(QStringView mensagem, const ParametrosLeituraFixa &parametros);

// Bytes from a scale as the station's text: one character per byte, so that positions count bytes.
inline QString textoDaBalanca(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes);
}

// One scale message read by the routine of the scale item: the generic parser for routine "G",
// the fixed reading of the model otherwise.
struct PesoBalanca
{
    bool valido = false; // the message itself gave a weight
    double peso = 0;     // gross weight, kg
    bool estavel = false;
    QString mensagem;
};

class InterpretadorBalanca
{
public:
    InterpretadorBalanca() = default;
    static InterpretadorBalanca generico(const TParametrizacaoPeriferico &parametro);
    static InterpretadorBalanca fixo(const ParametrosLeituraFixa &parametros);

    bool ehGenerico() const { return m_generico; }
    TBalanca &balanca() { return m_balanca; }
    const ParametrosLeituraFixa &parametrosFixos() const { return m_fixos; }

    PesoBalanca interpretar(const QString &mensagem);

private:
    bool m_generico = true;
    TBalanca m_balanca;
    ParametrosLeituraFixa m_fixos;
};
