// The scale readings on any message and any configuration a scale item can hold: the generic
// parser, the fixed reading of each model, the station's steady-weight path and the typed weight.
// Every weight they give is a finite number; the sanitizers watch the rest.
#include "devices/parametrizacaoperiferico.h"
#include "devices/pesodigitado.h"
#include "devices/rotinabalanca.h"
#include "entrada.h"
#include "station/aquisicaopeso.h"

#include <cmath>

namespace {

// leituraFixa picks from these with inteiro(0, 3), so a new name also needs a higher upper bound
// there.
const char *const kModelos[] = {"TOLEDO", "LIDER", "DIGITRON", "OUTRA"};

// Takes eight bytes, one per field, in this order. Moving, adding or removing a read shifts the
// meaning of every stored corpus input.
TParametrizacaoPeriferico itemGenerico(Entrada &e)
{
    TParametrizacaoPeriferico p;
    // A byte b gives -2 + b % 43: 0 gives -2, 42 gives 40 and 43 wraps to -2. Positions before the
    // start of a message and past the end of a short one are both tried.
    p.PosicoesInicioPeso = e.inteiro(-2, 40);
    p.TamanhoString = e.inteiro(-2, 40);
    p.NumeroDecimais = e.inteiro(0, 6);
    p.UtilizaEstabilizacaoBalanca = e.inteiro(-1, 2);
    p.PosicoesInicioEstab = e.inteiro(-2, 40);
    // One character even when the input has run out: a zero byte gives a string holding a null
    // character, not an empty string.
    p.CaracterEstab = QString(QChar(e.byte()));
    p.QuantidadeVerificacaoPeso = e.inteiro(0, 5);
    p.protocoloBalancaPrix = qint16(e.inteiro(0, 1));
    return p;
}

ParametrosLeituraFixa leituraFixa(Entrada &e)
{
    ParametrosLeituraFixa f;
    f.inicioString = e.byte();
    f.fimString = e.byte();
    f.posicoesEstab = e.inteiro(-2, 40);
    f.posicoesPeso = e.inteiro(-2, 40);
    f.tamanhoString = e.inteiro(-2, 40);
    f.balanca = QString::fromLatin1(kModelos[e.inteiro(0, 3)]);
    f.caracterEstab = QString(QChar(e.byte()));
    f.numeroDecimais = e.inteiro(0, 6);
    return f;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    Entrada e(dados, tamanho);
    const TParametrizacaoPeriferico item = itemGenerico(e);
    const ParametrosLeituraFixa fixa = leituraFixa(e);
    ContextoPesagem contexto;
    // Two switches from one byte: bit 0 is pesando and bit 1 picks the generic routine, so 3 sets
    // both.
    const uint8_t chaves = e.byte();
    contexto.pesando = chaves & 1;
    const bool rotinaGenerica = chaves & 2;
    contexto.taraInformada = e.inteiro(0, 50) / 10.0;
    contexto.taraTotal = contexto.taraInformada;
    contexto.taraSemRecipiente = contexto.taraInformada;
    contexto.pesoMinimo = e.inteiro(0, 20);
    // Takes all that is left, so every configuration read has to come before it.
    const QByteArray resto = e.resto();

    InterpretadorBalanca generico = InterpretadorBalanca::generico(item);
    InterpretadorBalanca fixo = InterpretadorBalanca::fixo(fixa);
    TBalanca balancaEstacao;
    balancaEstacao.configurar(item);
    // Keeps a pointer to balancaEstacao, which is declared first and so outlives it. Both, like
    // estado, live across the whole loop, so one message can affect the reading of the next.
    AquisicaoPeso aquisicao;
    aquisicao.configurar(&balancaEstacao, fixa, rotinaGenerica);
    EstadoPesagem estado;
    TParametrizacaoPeriferico itemDaEstacao = item;
    // Matches the routine given to aquisicao, so the capacity is worked out for the same reading
    // path.
    itemDaEstacao.TipoRotinaBalanca = rotinaGenerica ? QStringLiteral("G") : QStringLiteral("F");
    const double capacidade = capacidadeBalanca(itemDaEstacao, fixa);
    EXIGIR(capacidade > 0 && capacidade <= kPesoMaximoRegistro);

    // One message per line, as a stream of frames.
    for (const QByteArray &bytes : resto.split('\n')) {
        // An empty rest still splits into one empty message, so the checks below run at least
        // once.
        const QString mensagem = textoDaBalanca(bytes);
        const PesoBalanca g = generico.interpretar(mensagem);
        EXIGIR(std::isfinite(g.peso));
        // A stable reading must also be valid. The generic weight must be finite even when
        // invalid, the fixed one just when valid.
        EXIGIR(g.valido || !g.estavel);
        const PesoBalanca f = fixo.interpretar(mensagem);
        EXIGIR(!f.valido || std::isfinite(f.peso));
        EXIGIR(f.valido || !f.estavel);
        const ResultadoPesagem r = aquisicao.ler(mensagem, contexto, estado);
        EXIGIR(!r.mostrar || (std::isfinite(r.bruto) && std::isfinite(r.liquido)));
        EXIGIR(std::isfinite(estado.pesoGravar));

        double numero = 0;
        EXIGIR(!lerNumeroBalanca(mensagem, numero) || std::isfinite(numero));
        const PesoDigitado digitado = lerPesoDigitado(mensagem, capacidade);
        // An accepted weight lies from 0 to the capacity; a refused one must leave the weight at
        // exactly 0.
        EXIGIR(digitado.aceito() ? digitado.peso >= 0 && digitado.peso <= capacidade : digitado.peso == 0);
    }
    return 0;
}
