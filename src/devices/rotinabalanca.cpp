/*
 * Turns the raw text of a scale message into a weight and a stability flag.
 * InterpretadorBalanca::interpretar picks one of two paths. The generic path runs TBalanca, which
 * cuts a configured field and compares it with the weight of the previous message, so messages
 * must reach the same instance in order of arrival. The fixed path runs lerQuadroFixo, which keeps
 * no state and cuts the frame by the rules of the named model. Both paths parse digits with
 * lerNumeroBalanca and then divide by a power of ten, because the decimals are implied.
 */
#include "devices/rotinabalanca.h"

#include "devices/parametrizacaoperiferico.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

bool ehDigito(QChar c)
{
    // ASCII digits only: lerNumeroBalanca narrows accepted characters to char, which would corrupt
    // other Unicode digits.
    return c >= u'0' && c <= u'9';
}

// Blanks and control characters at both ends go, as the scale software trims its texts.
QStringView aparar(QStringView s)
{
    qsizetype i = 0;
    qsizetype f = s.size();
    while (i < f && s[i].unicode() <= 0x20)
        ++i;
    while (f > i && s[f - 1].unicode() <= 0x20)
        --f;
    return s.sliced(i, f - i);
}

// 1-based substring; a start below 1 counts as 1, the length is clamped at the end of the text.
QStringView trecho(QStringView s, qsizetype inicio, qsizetype tamanho)
{
    if (inicio < 1)
        inicio = 1;
    if (tamanho <= 0 || inicio > s.size())
        return {};
    // Comparing with the remaining length avoids computing inicio + tamanho, which could pass the
    // end. The result is a view into the caller's text and must not outlive it.
    return s.sliced(inicio - 1, std::min(tamanho, s.size() - (inicio - 1)));
}

// The character at a 1-based position as a text; empty outside the message.
QString caracterEm(QStringView s, qsizetype posicao)
{
    if (posicao < 1 || posicao > s.size())
        return {};
    return QString(s[posicao - 1]);
}

double potencia10(int expoente)
{
    return std::pow(10.0, expoente);
}

} // namespace

bool lerNumeroBalanca(QStringView texto, double &valor)
{
    qsizetype i = 0;
    qsizetype f = texto.size();
    while (i < f && texto[i] == u' ')
        ++i;
    while (f > i && texto[f - 1] == u' ')
        --f;
    if (i == f)
        return false;

    // Only a sign, ASCII digits, one point and an exponent are copied here, so the narrowing to
    // char loses nothing.
    std::string ascii;
    ascii.reserve(f - i);
    qsizetype p = i;
    if (texto[p] == u'+' || texto[p] == u'-')
        ascii.push_back(char(texto[p++].unicode()));
    int digitos = 0;
    bool ponto = false;
    for (; p < f; ++p) {
        const QChar c = texto[p];
        if (ehDigito(c)) {
            ++digitos;
        } else if (c == u'.' && !ponto) {
            ponto = true;
        } else {
            break;
        }
        ascii.push_back(char(c.unicode()));
    }
    // Refuses a lone sign or point, while "5." and ".5" pass because one digit on either side is
    // enough.
    if (digitos == 0)
        return false;
    if (p < f && (texto[p] == u'e' || texto[p] == u'E')) {
        ascii.push_back('e');
        ++p;
        if (p < f && (texto[p] == u'+' || texto[p] == u'-'))
            ascii.push_back(char(texto[p++].unicode()));
        int digitosExpoente = 0;
        for (; p < f && ehDigito(texto[p]); ++p, ++digitosExpoente)
            ascii.push_back(char(texto[p].unicode()));
        if (digitosExpoente == 0)
            return false;
    }
    // Whatever stopped the scan must be the end of the text: "12kg", "1 2" and "1.2.3" are refused
    // rather than read as their leading part.
    if (p != f)
        return false;
    valor = std::strtod(ascii.c_str(), nullptr);
    return std::isfinite(valor);
}

void TBalanca::configurar(const TParametrizacaoPeriferico &parametro)
{
    FPosicaoCaracterEstabilizacao = static_cast<qint16>(parametro.PosicoesInicioEstab);
    FCaracterPesoEstavel = parametro.CaracterEstab;
    FPosicaoInicioPeso = static_cast<qint16>(parametro.PosicoesInicioPeso);
    FTamanhoPeso = static_cast<qint16>(parametro.TamanhoString);
    FCasasDecimaisPeso = static_cast<qint16>(parametro.NumeroDecimais);
    FUtilizaEstabilizacaoBalanca = static_cast<qint16>(parametro.UtilizaEstabilizacaoBalanca);
    FQuantidadeVerificacoesPeso = static_cast<qint16>(parametro.QuantidadeVerificacaoPeso);
    FUtilizaProtocoloPrt1 = parametro.protocoloBalancaPrix == 1;
}

namespace {

// The weight field without its line breaks: they do not count for its position (they do for the
// stability character's).
QString campoDoPeso(QStringView mensagem, qsizetype inicio, qsizetype tamanho)
{
    QString semQuebras;
    semQuebras.reserve(mensagem.size());
    for (QChar c : mensagem) {
        if (c != u'\r' && c != u'\n')
            semQuebras.append(c);
    }
    // The copy is needed because trecho returns a view into semQuebras, which dies on return.
    return trecho(semQuebras, inicio, tamanho).toString();
}

} // namespace

// Drops the first comma and the first point, so the configured decimals alone place the decimal
// point: "1.234,50" becomes "123450", and 2 decimals give 1234.5.
std::optional<double> TBalanca::pesoDoCampo(QStringView campo) const
{
    QString a = campo.toString();
    const qsizetype virgula = a.indexOf(u',');
    if (virgula >= 0)
        a.remove(virgula, 1);
    const qsizetype ponto = a.indexOf(u'.');
    if (ponto >= 0)
        a.remove(ponto, 1);

    // B: A without its next "." and without blanks. The field is trusted only when that leaves
    // exactly the digits of A, i.e. it held nothing but digits, blanks and separators.
    QString b = a;
    const qsizetype outroPonto = b.indexOf(u'.');
    if (outroPonto >= 0)
        b.remove(outroPonto, 1);
    b.remove(u' ');
    qsizetype k = 0;
    // Walks the digits of A against B. A sign or letter stays in B and breaks the match, so "-123"
    // is refused. An empty field passes this check and is refused by lerNumeroBalanca.
    for (QChar c : std::as_const(a)) {
        if (!ehDigito(c))
            continue;
        if (k >= b.size() || b[k] != c)
            return std::nullopt;
        ++k;
    }
    if (k != b.size())
        return std::nullopt;

    double valor = 0;
    if (!lerNumeroBalanca(a, valor))
        return std::nullopt;
    return valor / potencia10(FCasasDecimaisPeso);
}

// The repeat counter and FCampoPeso stay untouched when the message is not text, so it counts
// neither as a repeat nor as a change.
void TBalanca::processarString(const QVariant &mensagem)
{
    if (mensagem.typeId() != QMetaType::QString && mensagem.typeId() != QMetaType::QByteArray) {
        FPesoLido = false;
        FPeso = FPesoAnterior;
        FPesoEstavel = FPesoEstavelAnterior;
        return;
    }
    const QString texto =
        mensagem.typeId() == QMetaType::QByteArray ? textoDaBalanca(mensagem.toByteArray()) : mensagem.toString();
    processarString(QStringView(texto));
}

void TBalanca::processarString(QStringView mensagem)
{
    FCampoPeso = campoDoPeso(mensagem, FPosicaoInicioPeso, FTamanhoPeso);
    const std::optional<double> lido = pesoDoCampo(FCampoPeso);
    FPesoLido = lido.has_value();
    FPeso = lido.value_or(FPesoAnterior);

    // A message whose field could not be read repeats the previous weight and so counts too.
    if (FPeso == FPesoAnterior)
        ++QuantidadeVezesPesoVerificado;
    else
        QuantidadeVezesPesoVerificado = 0;

    // By repeats, the first message with a new weight sets the counter to 0. With 3 verifications,
    // 10, 10, 10, 10 after another weight counts 0, 1, 2, 3 and turns stable on the fourth. Zero
    // verifications never gives stability.
    switch (FUtilizaEstabilizacaoBalanca) {
    case 1:
        FPesoEstavel = caracterEm(mensagem, FPosicaoCaracterEstabilizacao) == FCaracterPesoEstavel;
        break;
    case 0:
        FPesoEstavel = FQuantidadeVerificacoesPeso != 0 && QuantidadeVezesPesoVerificado >= FQuantidadeVerificacoesPeso;
        break;
    default:
        FPesoEstavel = false;
        break;
    }
    // Overrides the switch even for an unread field, so FPesoEstavel has to be judged together
    // with FPesoLido, as interpretar does.
    if (FUtilizaProtocoloPrt1)
        FPesoEstavel = true;

    // Stored last, since the repeat test above needs the weight of the message before.
    FPesoAnterior = FPeso;
    FPesoEstavelAnterior = FPesoEstavel;
}

QuadroFixo lerQuadroFixo(QStringView mensagem, const ParametrosLeituraFixa &parametros)
{
    QuadroFixo quadro;
    const QString &modelo = parametros.balanca;
    const bool digitron = modelo == u"DIGITRON";

    const qsizetype inicio = mensagem.indexOf(QChar(char16_t(parametros.inicioString))) + 1;
    const qsizetype fim = mensagem.indexOf(QChar(char16_t(parametros.fimString))) + 1;
    // Positions are 1-based and 0 means not found, so a missing end character always fails.
    // DIGITRON alone may lack the start character.
    if (!(fim > inicio && (inicio > 0 || digitron)))
        return quadro;
    quadro.aceito = true;

    // With the start character at position 1, the stability character is at 3 and the weight text
    // begins at 5.
    if (modelo == u"TOLEDO") {
        quadro.caracterEstab = caracterEm(mensagem, inicio + 2);
        quadro.carga = trecho(mensagem, inicio + 4, fim - inicio - 2).toString();
        quadro.textoPeso = QStringView(quadro.carga).left(6).toString();
    } else if (modelo == u"LIDER") {
        // The last complete start…end pair of the message wins.
        const QChar ci(char16_t(parametros.inicioString));
        const QChar cf(char16_t(parametros.fimString));
        QStringView resto = mensagem;
        for (;;) {
            const qsizetype i = resto.indexOf(ci);
            const qsizetype f = resto.indexOf(cf);
            if (i < 0 || f < 0)
                break;
            // An end character ahead of the next start is a leftover and gives no payload. Cutting
            // after it either way shortens the rest, so the loop ends.
            if (f > i)
                quadro.carga = resto.sliced(i + 1, f - i - 1).toString();
            resto = resto.sliced(f + 1);
        }
        if (!quadro.carga.isEmpty()) {
            quadro.caracterEstab = quadro.carga.right(1);
            // Searches for the first occurrence, so the weight stops at the earliest copy of the
            // closing character: "12,34E" gives "12.34".
            const qsizetype antes = quadro.carga.indexOf(quadro.caracterEstab);
            quadro.textoPeso = quadro.carga.left(antes);
            quadro.textoPeso.replace(u',', u'.');
            quadro.textoPeso = aparar(quadro.textoPeso).toString();
        }
    } else if (digitron) {
        quadro.caracterEstab = caracterEm(mensagem, parametros.posicoesEstab);
        // The payload begins at the start character itself, so posicoesPeso counts that character
        // as position 1. Without one, it begins at the first character of the message.
        quadro.carga = trecho(mensagem, inicio, fim - 1).toString();
        const QStringView campo = aparar(trecho(quadro.carga, parametros.posicoesPeso, parametros.tamanhoString));
        // Only the digits are kept, but a minus sign in the field stays: dropping it would turn
        // a negative reading into a positive weight.
        if (campo.contains(u'-'))
            quadro.textoPeso.append(u'-');
        for (QChar c : campo) {
            if (ehDigito(c))
                quadro.textoPeso.append(c);
        }
    } else {
        // An unknown model leaves textoPeso empty, so the frame is accepted but carries no weight.
        quadro.carga = mensagem.toString();
    }

    double valor = 0;
    // aparar also strips control characters, which lerNumeroBalanca would refuse. For example, "
    // 1250" with 2 decimals gives 12.5.
    if (lerNumeroBalanca(aparar(quadro.textoPeso), valor)) {
        quadro.temPeso = true;
        quadro.peso = valor / potencia10(parametros.numeroDecimais);
    }
    quadro.estavel = quadro.caracterEstab == parametros.caracterEstab;
    return quadro;
}

// Starts with a fresh TBalanca, so the previous weight and the repeat count begin at zero. Calling
// configurar on an existing one keeps them.
InterpretadorBalanca InterpretadorBalanca::generico(const TParametrizacaoPeriferico &parametro)
{
    InterpretadorBalanca i;
    i.m_generico = true;
    i.m_balanca.configurar(parametro);
    return i;
}

InterpretadorBalanca InterpretadorBalanca::fixo(const ParametrosLeituraFixa &parametros)
{
    InterpretadorBalanca i;
    i.m_generico = false;
    i.m_fixos = parametros;
    return i;
}

PesoBalanca InterpretadorBalanca::interpretar(const QString &mensagem)
{
    PesoBalanca resultado;
    resultado.mensagem = mensagem;
    if (m_generico) {
        m_balanca.processarString(QStringView(mensagem));
        // When valido is false, peso still holds the previous weight, so callers must test valido
        // first.
        resultado.valido = m_balanca.FPesoLido;
        resultado.peso = m_balanca.FPeso;
        resultado.estavel = resultado.valido && m_balanca.FPesoEstavel;
        return resultado;
    }
    const QuadroFixo quadro = lerQuadroFixo(mensagem, m_fixos);
    // An accepted frame may still lack a number; peso is then 0 and the stability character is
    // disregarded.
    resultado.valido = quadro.aceito && quadro.temPeso;
    resultado.peso = quadro.peso;
    resultado.estavel = resultado.valido && quadro.estavel;
    return resultado;
}
