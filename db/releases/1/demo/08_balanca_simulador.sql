-- The demo terminal's scales speak as the device simulator does: 'S' marks a steady weight, and
-- the network scale's generic frame (STX, stability, six weight digits, CR) has its weight from
-- position 3.
UPDATE vordo_pcp.parametro_balanca
   SET caracter_estab = 'S'
 WHERE codigo_empresa = 1 AND estacao = 'DESOSSA01';

UPDATE vordo_pcp.parametro_balanca_item
   SET posicoes_peso = 3
 WHERE id_parametro_balanca_item = 2;
