/*
 * Turns one scale message into what the screen shows and updates the steady-weight state the
 * caller passes in. ler hands the message either to the parser of the configured scale object or
 * to the fixed frame reading. Both paths fill a ResultadoPesagem, set pesoGravar to the steady
 * gross less taraInformada and need novaPesagem before they offer a box. lerResposta runs the same
 * reading but replaces its decision to offer. configurar has to come first, since it chooses the
 * path and supplies what that path reads with.
 */
#include "station/aquisicaopeso.h"

#include <cmath>

namespace {

// Weights compared to 2 decimals, as a box weight is told apart from the last recorded one.
qint64 centesimos(double peso)
{
    // Rounding to whole hundredths keeps floating-point noise out of the comparison: 12.341 and
    // 12.344 both give 1234, 12.346 gives 1235.
    return qint64(std::llround(peso * 100.0));
}

} // namespace

void AquisicaoPeso::configurar(TBalanca *balanca, const ParametrosLeituraFixa &fixos, bool generico)
{
    // Only the pointer is kept, so the scale object must outlive the readings made through it.
    // With null the generic reading returns an empty result.
    m_balanca = balanca;
    m_fixos = fixos;
    m_generico = generico;
}

ResultadoPesagem AquisicaoPeso::ler(QStringView mensagem, const ContextoPesagem &contexto, EstadoPesagem &estado) const
{
    return m_generico ? leituraGenerica(mensagem, contexto, estado) : leituraFixa(mensagem, contexto, estado);
}

ResultadoPesagem AquisicaoPeso::leituraGenerica(QStringView mensagem, const ContextoPesagem &contexto,
                                                EstadoPesagem &estado) const
{
    ResultadoPesagem r;
    if (!m_balanca)
        return r;
    // The parser leaves its result in the scale object's own fields, so they are read only after
    // this call.
    m_balanca->processarString(mensagem);
    const double bruto = m_balanca->FPeso;

    if (!m_balanca->FPesoLido) {
        // FPeso only repeats the last weight: show what the scale said and decide nothing.
        if (contexto.pesando) {
            r.semPeso = m_balanca->FCampoPeso.trimmed();
            r.confirmaManual = true;
        }
        return r;
    }

    // With taraSemRecipiente 20 and pesoMinimo 5, a gross of 25 or less re-arms.
    if (!contexto.pesando) {
        // Only a network scale gets here: nothing is shown, but an emptied scale re-arms.
        if (!estado.novaPesagem && bruto - contexto.taraSemRecipiente <= contexto.pesoMinimo)
            estado.novaPesagem = true;
        return r;
    }

    r.mostrar = true;
    r.bruto = bruto;
    if (m_balanca->FPesoEstavel) {
        const double liquido = bruto - contexto.taraInformada;
        r.liquido = liquido;
        r.cor = liquido < 0 ? CorPeso::Vermelho : CorPeso::Verde;
        // A steady gross of zero or less is only displayed; pesoGravar and novaPesagem keep their
        // values.
        if (bruto <= 0)
            return r;
        estado.pesoGravar = liquido;
        r.pesoDaMensagem = true;
        if (estado.validarNovaPesagem) {
            // The box whose label was just read may still be the last one on the scale.
            estado.novaPesagem = centesimos(liquido) != centesimos(contexto.ultimoPesoGravado);
            // The comparison is made once per label read. After a last net of 20.00, a steady
            // 20.004 also gives 2000, so novaPesagem turns false and this box is not offered.
            estado.validarNovaPesagem = false;
        }
        // An offer leaves novaPesagem set, so the next steady message offers again unless the
        // holder of the state clears the flag.
        if (estado.novaPesagem && liquido > 0 && contexto.ofertaPermitida)
            r.oferecer = true;
        else
            r.confirmaManual = true;
        return r;
    }

    const double liquido = bruto - contexto.taraTotal;
    r.liquido = liquido;
    r.cor = bruto >= contexto.pesoMinimo ? CorPeso::Amarelo : CorPeso::Vermelho;
    // In effect the limit is the larger of 1 and pesoMinimo: with a minimum of 5 a net of 4
    // re-arms, with a minimum of 0.5 a net of 0.8 does.
    if (!estado.novaPesagem && (liquido <= 1 || liquido <= contexto.pesoMinimo))
        estado.novaPesagem = true; // the scale was emptied
    r.confirmaManual = true;
    return r;
}

ResultadoPesagem AquisicaoPeso::leituraFixa(QStringView mensagem, const ContextoPesagem &contexto,
                                            EstadoPesagem &estado) const
{
    ResultadoPesagem r;
    if (!contexto.pesando)
        return r;
    const QuadroFixo quadro = lerQuadroFixo(mensagem, m_fixos);
    if (!quadro.aceito)
        return r;

    if (!quadro.temPeso)
        r.semPeso = quadro.textoPeso.trimmed();
    if (quadro.temPeso) {
        r.mostrar = true;
        r.bruto = quadro.peso;
        r.liquido = quadro.peso - contexto.taraTotal;
        r.cor = quadro.peso < contexto.pesoMinimo ? CorPeso::Vermelho
                : quadro.estavel                  ? CorPeso::Verde
                                                  : CorPeso::Amarelo;
    }

    // Unlike the generic reading, movement alone re-arms here, whatever the weight. It also breaks
    // the pair, so two equal weights on either side of a movement do not match.
    if (!quadro.estavel) {
        r.confirmaManual = true;
        estado.reiniciarPar();
        estado.novaPesagem = true;
        return r;
    }

    // A steady message without a weight counts as zero: it resets the pair, re-arms and skips the
    // block that records a weight.
    const double peso = quadro.temPeso ? quadro.peso : 0;
    if (peso < 1) {
        estado.reiniciarPar();
        estado.novaPesagem = true;
        r.confirmaManual = true;
    }
    if (peso > 0) {
        estado.pesoGravar = peso - contexto.taraInformada;
        r.pesoDaMensagem = true;
        // The two slots are filled in turn, so any two neighbouring messages can match. For 30.0,
        // 30.2, 30.2 the third overwrites nPeso1 and equals nPeso2. A weight of 0.5 never pairs,
        // because the reset above empties the slots each time.
        if (++estado.contador == 1) {
            estado.nPeso1 = peso;
        } else if (estado.contador == 2) {
            estado.nPeso2 = peso;
            estado.contador = 0;
        }
        // Two steady messages in a row with the same weight.
        if (estado.novaPesagem && estado.pesoGravar > 0 && estado.nPeso1 > 0 && estado.nPeso1 == estado.nPeso2) {
            r.oferecer = true;
            r.confirmaManual = false;
        } else {
            r.confirmaManual = true;
        }
    }
    return r;
}

ResultadoPesagem AquisicaoPeso::lerResposta(QStringView mensagem, const ContextoPesagem &contexto,
                                            EstadoPesagem &estado) const
{
    // The state still advances as in a normal reading, but novaPesagem and ofertaPermitida no
    // longer decide. In the fixed reading a first steady 30 with tare 2 is offered at once as 28.
    // pesoDaMensagem is needed because pesoGravar may still hold the weight of an earlier message.
    ResultadoPesagem r = ler(mensagem, contexto, estado);
    // The fixed reading never takes a weight below one kilo.
    r.oferecer = r.pesoDaMensagem && estado.pesoGravar > 0 && (m_generico || r.bruto >= 1);
    r.confirmaManual = !r.oferecer;
    if (!r.oferecer)
        estado.pesoGravar = 0;
    return r;
}
