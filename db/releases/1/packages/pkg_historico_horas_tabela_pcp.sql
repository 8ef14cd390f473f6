-- Situation of a production table, from its state history
-- (vordo_pcp.historico_horas_tabela_pcp).
--
--   history                         situacao_tabela_pcp   situacao_historico
--   none                            'Programada'          NULL
--   open row 'A', 'E' or 'S'        'Iniciada'            that letter
--   rows, all closed                'Finalizada'          'S'
--   table cancelled (situacao 'C')  'Cancelada'           as above
--
-- A started table whose entry is suspended ('Iniciada' with 'S') cannot be weighed: the
-- order list shows it as not started.

CREATE FUNCTION pkg_historico_horas_tabela_pcp.situacao_tabela_pcp(p_id_tabela_pcp numeric)
RETURNS varchar(30)
LANGUAGE plpgsql STABLE
AS $$
DECLARE
    v_situacao  varchar(1);
    v_linhas    integer;
    v_abertas   integer;
BEGIN
    SELECT t.situacao INTO v_situacao
      FROM vordo_pcp.tabela_pcp t
     WHERE t.id_tabela_pcp = p_id_tabela_pcp;
    IF NOT FOUND THEN
        RETURN NULL;
    END IF;
    IF v_situacao = 'C' THEN
        RETURN 'Cancelada';
    END IF;

    SELECT count(*), count(*) FILTER (WHERE h.data_fim IS NULL)
      INTO v_linhas, v_abertas
      FROM vordo_pcp.historico_horas_tabela_pcp h
     WHERE h.id_tabela_pcp = p_id_tabela_pcp;

    RETURN CASE
        WHEN v_linhas = 0 THEN 'Programada'
        WHEN v_abertas > 0 THEN 'Iniciada'
        ELSE 'Finalizada'
    END;
END;
$$;

CREATE FUNCTION pkg_historico_horas_tabela_pcp.situacao_historico(p_id_tabela_pcp numeric)
RETURNS varchar(1)
LANGUAGE sql STABLE
AS $$
    SELECT coalesce(
             (SELECT h.situacao FROM vordo_pcp.historico_horas_tabela_pcp h
               WHERE h.id_tabela_pcp = p_id_tabela_pcp AND h.data_fim IS NULL),
             (SELECT 'S' FROM vordo_pcp.historico_horas_tabela_pcp h
               WHERE h.id_tabela_pcp = p_id_tabela_pcp LIMIT 1))::varchar(1)
$$;

-- Changes the state of a started production table and returns its new history letter.
--   p_tipo 'E' (production entry): an active entry ('A' or 'E') is suspended ('S', with the
--              reason); a suspended one is re-enabled ('E'). A table never started is refused.
--   p_tipo 'P' (production control): starts a table ('A'), resumes a suspended one ('A'),
--              or stops an active one ('S').
--   p_tipo 'F' finishes the table: its open period is closed and the table is closed.
-- A period never ends before it began, nor begins before the previous one ended, even when
-- the clock of the rows already written runs ahead of the server's.
-- A finished or cancelled table is refused. The table row is locked, so two stations
-- changing the same table one after the other each see the state the other left.
CREATE FUNCTION pkg_historico_horas_tabela_pcp.ativa_desativa(
    p_id_tabela_pcp numeric, p_motivo_parada text, p_tipo text)
RETURNS varchar(1)
LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
    v_agora     timestamp := date_trunc('second', statement_timestamp())::timestamp;
    v_tipo      text := upper(trim(coalesce(p_tipo, '')));
    v_situacao  varchar(30);
    v_letra     varchar(1);
    v_nova      varchar(1);
BEGIN
    PERFORM 1 FROM vordo_pcp.tabela_pcp WHERE id_tabela_pcp = p_id_tabela_pcp FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Ordem de Produção % não encontrada!', p_id_tabela_pcp;
    END IF;

    v_situacao := pkg_historico_horas_tabela_pcp.situacao_tabela_pcp(p_id_tabela_pcp);
    v_letra := pkg_historico_horas_tabela_pcp.situacao_historico(p_id_tabela_pcp);

    IF v_situacao = 'Cancelada' THEN
        RAISE EXCEPTION 'A O.P. % está cancelada!', p_id_tabela_pcp;
    ELSIF v_situacao = 'Finalizada' THEN
        RAISE EXCEPTION 'A O.P. % já está finalizada!', p_id_tabela_pcp;
    END IF;

    IF v_tipo = 'E' THEN
        IF v_situacao = 'Programada' THEN
            RAISE EXCEPTION 'A O.P. % não foi iniciada!', p_id_tabela_pcp;
        END IF;
        v_nova := CASE WHEN v_letra IN ('A', 'E') THEN 'S' ELSE 'E' END;
    ELSIF v_tipo = 'P' THEN
        v_nova := CASE WHEN v_letra IN ('A', 'E') THEN 'S' ELSE 'A' END;
    ELSIF v_tipo = 'F' THEN
        IF v_situacao = 'Programada' THEN
            RAISE EXCEPTION 'A O.P. % não foi iniciada!', p_id_tabela_pcp;
        END IF;
        UPDATE vordo_pcp.historico_horas_tabela_pcp
           SET data_fim = greatest(v_agora, data_inicio),
               motivo = coalesce(motivo, p_motivo_parada)
         WHERE id_tabela_pcp = p_id_tabela_pcp AND data_fim IS NULL;
        UPDATE vordo_pcp.tabela_pcp
           SET data_encerramento = v_agora
         WHERE id_tabela_pcp = p_id_tabela_pcp;
        RETURN 'S';
    ELSE
        RAISE EXCEPTION 'Tipo de alteração inválido: "%". Use E, P ou F.', p_tipo;
    END IF;

    UPDATE vordo_pcp.historico_horas_tabela_pcp
       SET data_fim = greatest(v_agora, data_inicio)
     WHERE id_tabela_pcp = p_id_tabela_pcp AND data_fim IS NULL;

    INSERT INTO vordo_pcp.historico_horas_tabela_pcp
           (id_tabela_pcp, situacao, tipo, data_inicio, motivo, usuario)
    SELECT p_id_tabela_pcp, v_nova, v_tipo, greatest(v_agora, max(h.data_fim)), p_motivo_parada,
           upper(session_user)
      FROM vordo_pcp.historico_horas_tabela_pcp h
     WHERE h.id_tabela_pcp = p_id_tabela_pcp;

    RETURN v_nova;
END;
$$;
